#!/usr/bin/env bash
# The stock entry in a real terminal: two tickers added to the list, one week of both on one date
# (data entry method 1), then two more weeks of one of them (method 2); the price files and the
# entry state files are then read byte for byte.
. "$(dirname "$0")/lib.sh"
program=$1
menu="STOCK TIMER MENU"
methods="STOCK TIMER DATA ENTRY METHOD"

e2e_start "$program"
e2e_wait_for "KALVENDORMATICS SUPPLEMENTAL PROGRAMS"
e2e_type "3"
e2e_wait_for "$menu"
for ticker in abc XYZ; do
  e2e_type "0"
  e2e_wait_for "ENTER THE TICKER SYMBOL"
  e2e_type "$ticker"; e2e_keys Enter
  e2e_wait_for "$menu"
done

# Method 1: the date once, then a price for every ticker of the list.
e2e_type "1"
e2e_wait_for "$methods"
e2e_wait_for "The file length is limited to 104 weeks (2 years)."
e2e_type "1"
e2e_wait_for "ENTER THE DATE"
e2e_type "030891"; e2e_keys Enter
e2e_wait_for "THE STOCK IS ABC"
e2e_wait_for "03/08/91"
e2e_type "12.5"; e2e_keys Enter
e2e_wait_for "THE STOCK IS XYZ"
e2e_type "20"; e2e_keys Enter
e2e_wait_for "$menu"

# Method 2: one week after another of one stock.
e2e_type "1"
e2e_wait_for "$methods"
e2e_type "2"
e2e_wait_for "WHAT STOCK DO YOU WANT"
e2e_type "xyz"; e2e_keys Enter
e2e_wait_for "YOU ARE ENTERING RECORD NUMBER  2"
e2e_wait_for "THE DATE OF THE LAST ENTRY WAS 03/08/91"
e2e_type "03/15/91"; e2e_keys Enter
e2e_wait_for "ENTER THE STOCK PRICE"
e2e_type "19.75"; e2e_keys Enter
e2e_wait_for "FOR ANOTHER ENTRY ---- PRESS 2"
e2e_type "2"
e2e_wait_for "YOU ARE ENTERING RECORD NUMBER  3"
e2e_wait_for "THE DATE OF THE LAST ENTRY WAS 03/15/91"
e2e_type "032291"; e2e_keys Enter
e2e_wait_for "ENTER THE STOCK PRICE"
e2e_type "21"; e2e_keys Enter
e2e_wait_for "IF FINISHED ---------- PRESS 3"
e2e_type "3"
e2e_wait_for "$menu"

python3 - "$E2E_ROOT/QUILM/MKT1" <<'PY' || e2e_fail "the stock files do not hold the weeks typed"
import os, struct, sys
directory = sys.argv[1]
def week(date, price):
    return date.encode() + struct.pack("<f", price) + b"   "
expected = {
    "TKRLIST": b"ABC  XYZ  ",
    "ABC": week("03/08/91", 12.5),
    "XYZ": week("03/08/91", 20) + week("03/15/91", 19.75) + week("03/22/91", 21),
    "COUNTER": b"\0\0 ",
    "SAVESTK": b"XYZ  ",
}
failed = False
for name, data in expected.items():
    with open(os.path.join(directory, name), "rb") as f:
        stored = f.read()
    if stored != data:
        print(f"{name}: {stored!r}, expected {data!r}", file=sys.stderr)
        failed = True
with open(os.path.join(directory, "CDD"), "rb") as f:
    if f.read(8) != b"03/22/91":
        print("CDD does not hold the last date", file=sys.stderr)
        failed = True
sys.exit(1 if failed else 0)
PY

e2e_type "m"
e2e_wait_for "KALVENDORMATICS SUPPLEMENTAL PROGRAMS"
e2e_type "s"
[ "$(e2e_wait_exit)" = 0 ] || e2e_fail "the program did not end normally"
