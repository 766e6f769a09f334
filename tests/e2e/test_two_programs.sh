#!/usr/bin/env bash
# Two programs on one data directory, each in a terminal of its own, as a user with the program
# open twice (or an import beside it): a table of races between them. After each, every week a
# screen accepted is in its file, no price file holds a record of zero bytes, no price file is
# left that the list does not name, no working file is left, and the refusals said so.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/stock_files.sh"
program=$1
menu="STOCK TIMER MENU"

# Both programs on one tmux server, in the sessions a and b; `on a` or `on b` makes the e2e_
# helpers type on and read that one.
two_start() {
  E2E_STARTS=$((E2E_STARTS + 1))
  E2E_SOCKET="$E2E_DIR/tmux-$E2E_STARTS.sock"
  printf 'set -g remain-on-exit on\nset -g status off\n' >"$E2E_DIR/tmux.conf"
  mkdir -p "$E2E_DIR/home"
  local command session
  command=$(printf '%q ' env TERM=xterm-256color LC_ALL=C.UTF-8 HOME="$E2E_DIR/home" SUPLPROG_ROOT="$E2E_ROOT" \
    "$program")
  for session in a b; do
    e2e_tmux -u -f "$E2E_DIR/tmux.conf" new-session -d -s "$session" -x 80 -y 25 "$command" ||
      e2e_fail "tmux did not start"
  done
  for session in a b; do
    on "$session"
    e2e_wait_for "KALVENDORMATICS SUPPLEMENTAL PROGRAMS"
    e2e_type "3"
    e2e_wait_for "$menu"
  done
}

on() {
  E2E_TARGET="$1:0.0"
}

# A fresh data root with the listed stocks, each of one week (dates "01/01/90", price 5).
prepare() {
  rm -rf "$E2E_ROOT"
  mkdir -p "$E2E_MKT1"
  local list="" name
  for name in "$@"; do
    e2e_week "01/01/90" '\x00\x00\xa0\x40' >"$E2E_MKT1/$name"
    list+=$(printf '%-5s' "$name")
  done
  printf '%s' "$list" >"$E2E_MKT1/TKRLIST"
}

# check CASE NAME=PRICES...: the files as the case leaves them; PRICES are the prices of the
# weeks in order, separated by commas ("-" for a stock that must have no file). Always: no record
# of zero bytes, no unlisted price file, no working file.
check() {
  local case=$1
  shift
  python3 - "$E2E_MKT1" "$@" <<'PY' || e2e_fail "$case: the files are not as the two screens left them"
import os, struct, sys
directory, wanted = sys.argv[1], sys.argv[2:]
state = {"TKRLIST", "COUNTER", "CDD", "SAVESTK", "SETIT"}
failed = []
with open(os.path.join(directory, "TKRLIST"), "rb") as f:
    data = f.read()
listed = {data[i:i + 5].rstrip(b" ").decode() for i in range(0, len(data), 5)}
for name in os.listdir(directory):
    if name in ("TEMPORARY", "TEMPFILE"):
        failed.append(f"working file {name} left")
    elif name not in state and name not in listed:
        failed.append(f"price file {name} is not in the list")
    elif name not in state:
        with open(os.path.join(directory, name), "rb") as f:
            weeks = f.read()
        for i in range(0, len(weeks), 15):
            if weeks[i:i + 15].strip(b"\0") == b"":
                failed.append(f"{name}: record {i // 15 + 1} is zero bytes")
for item in wanted:
    name, prices = item.split("=")
    path = os.path.join(directory, name)
    if prices == "-":
        if os.path.exists(path):
            failed.append(f"{name} exists")
        continue
    with open(path, "rb") as f:
        weeks = f.read()
    stored = [round(struct.unpack("<f", weeks[i + 8:i + 12])[0], 3) for i in range(0, len(weeks), 15)]
    if stored != [float(p) for p in prices.split(",")]:
        failed.append(f"{name}: prices {stored}, expected {prices}")
for line in failed:
    print(line, file=sys.stderr)
sys.exit(1 if failed else 0)
PY
}

# The weekly entry of all stocks in a up to the price of the first one, on the date 02/01/90.
weekly_entry_on_a() {
  on a
  e2e_type "1"
  e2e_wait_for "STOCK TIMER DATA ENTRY METHOD"
  e2e_type "1"
  e2e_wait_for "ENTER THE DATE"
  e2e_type "020190"; e2e_keys Enter
  e2e_wait_for "ENTER THE STOCK PRICE"
}

erase_on_b() {
  on b
  e2e_type "7"
  e2e_wait_for "WHAT STOCK FILE DO YOU WANT REMOVED"
  e2e_type "$1"; e2e_keys Enter
  e2e_wait_for "THE FILE HAS BEEN REMOVED FROM DISK"
  e2e_wait_for "$menu"
}

price() {
  e2e_wait_for "THE STOCK IS $1"
  e2e_wait_for "ENTER THE STOCK PRICE"
  e2e_type "$2"; e2e_keys Enter
}

# 1. Only one program runs the entry programs; the other is told so and keeps its menu.
prepare AAA
two_start
on a
e2e_type "1"
e2e_wait_for "STOCK TIMER DATA ENTRY METHOD"
on b
for choice in 1 2; do
  e2e_type "$choice"
  e2e_wait_for "DATA ENTRY IS RUNNING IN ANOTHER PROGRAM"
  e2e_wait_for "$menu"
done
on a
e2e_type "m"
e2e_wait_for "$menu"
on b
e2e_type "1"
e2e_wait_for "STOCK TIMER DATA ENTRY METHOD"
e2e_kill
check "one entry at a time" AAA=5

# 2. A stock before the pass's position is erased meanwhile: the pass goes on with the same next
# stock (CCC is not skipped) and ends with COUNTER at 0.
prepare AAA BBB CCC
two_start
weekly_entry_on_a
price AAA 10
e2e_wait_for "THE STOCK IS BBB"
erase_on_b AAA
on a
price BBB 20
price CCC 30
e2e_wait_for "$menu"
e2e_kill
check "erasure before the position" AAA=- BBB=5,20 CCC=5,30
[ "$(od -An -tx1 "$E2E_MKT1/COUNTER" | tr -d ' ')" = 000020 ] || e2e_fail "COUNTER is not 0 after the pass"

# 3. The stock whose price is asked is erased meanwhile: its week is not stored, no file comes
# back, and the pass goes on.
prepare AAA BBB
two_start
weekly_entry_on_a
e2e_wait_for "THE STOCK IS AAA"
erase_on_b AAA
on a
e2e_type "10"; e2e_keys Enter
e2e_wait_for "THE STOCK IS NO LONGER IN THE TICKER LIST - PRICE NOT STORED"
price BBB 20
e2e_wait_for "$menu"
e2e_kill
check "erasure of the stock asked" AAA=- BBB=5,20

# 4. Another program (an import) appends a week while the entry of many weeks asks a price: both
# weeks stay, the new one after it.
prepare AAA
two_start
on a
e2e_type "1"
e2e_wait_for "STOCK TIMER DATA ENTRY METHOD"
e2e_type "2"
e2e_wait_for "WHAT STOCK DO YOU WANT"
e2e_type "AAA"; e2e_keys Enter
e2e_wait_for "YOU ARE ENTERING RECORD NUMBER  2"
e2e_type "020190"; e2e_keys Enter
e2e_wait_for "ENTER THE STOCK PRICE"
flock "$E2E_ROOT/QUILM/LOCK" sh -c "printf '%s' '01/15/90' >>'$E2E_MKT1/AAA'; printf '\000\000\200\100   ' >>'$E2E_MKT1/AAA'"
e2e_type "7"; e2e_keys Enter
e2e_wait_for "IF FINISHED ---------- PRESS 3"
e2e_type "3"
e2e_wait_for "$menu"
e2e_kill
check "a week appended meanwhile" AAA=5,4,7

# 5. A split in b while a's box shows a week to change: the change is refused, the split stays.
prepare AAA
e2e_week 01/08/90 '\x00\x00\xc0\x40' >>"$E2E_MKT1/AAA"
two_start
on a
e2e_type "2"
e2e_wait_for "WHAT STOCK DO YOU WANT"
e2e_type "AAA"; e2e_keys Enter
e2e_wait_for "TO CHANGE THE RECORD --- PRESS 1"
e2e_type "1"
e2e_wait_for "WHAT RECORD DO YOU WISH TO CHANGE"
e2e_type "2"; e2e_keys Enter
e2e_wait_for "CHANGING FILE"
on b
e2e_split_stock AAA
e2e_wait_for "THE FILE HAS BEEN CHANGED - PRESS ENTER"
e2e_keys Enter
e2e_wait_for "$menu"
on a
e2e_wait_for "ENTER THE DATE"
e2e_type "010890"; e2e_keys Enter
e2e_wait_for "ENTER THE STOCK PRICE"
e2e_type "9"; e2e_keys Enter
e2e_wait_for "THE RECORD WAS CHANGED BY ANOTHER PROGRAM - NOTHING DONE"
e2e_wait_for "$menu"
e2e_kill
check "a change after a split" AAA=2.5,3

# 6. Two tickers added at the same moment: both are listed. Then a change while another program
# holds the lock past the wait: it says so and changes nothing.
prepare AAA
two_start
for session in a b; do
  on $session
  e2e_type "0"
  e2e_wait_for "ENTER THE TICKER SYMBOL"
done
on a; e2e_type "XXX"
on b; e2e_type "YYY"
on a; e2e_keys Enter
on b; e2e_keys Enter
for session in a b; do
  on $session
  e2e_wait_for "$menu"
done
[ "$(cat "$E2E_MKT1/TKRLIST")" = "AAA  XXX  YYY  " ] || [ "$(cat "$E2E_MKT1/TKRLIST")" = "AAA  YYY  XXX  " ] ||
  e2e_fail "both tickers are not listed: $(cat "$E2E_MKT1/TKRLIST")"
flock "$E2E_ROOT/QUILM/LOCK" sleep 6 &
holder=$!
# Until the holder has the lock, a try that does not wait takes it.
tries=$((E2E_TIMEOUT * 10))
while flock -n "$E2E_ROOT/QUILM/LOCK" true; do
  ((tries-- > 0)) || e2e_fail "the lock was not taken by its holder"
  sleep 0.1
done
on a
e2e_type "0"
e2e_wait_for "ENTER THE TICKER SYMBOL"
e2e_type "ZZZ"; e2e_keys Enter
e2e_wait_for "THE FILES ARE IN USE BY ANOTHER PROGRAM - NOTHING CHANGED"
e2e_wait_for "$menu"
kill "$holder" 2>/dev/null
wait "$holder" 2>/dev/null
case "$(cat "$E2E_MKT1/TKRLIST")" in *ZZZ*) e2e_fail "a ticker was added without the lock" ;; esac
e2e_kill
check "two tickers at once" AAA=5
