#!/usr/bin/env bash
# A split adjustment interrupted in the real program, by SIGKILL or by the terminal's SIGHUP,
# injected with strace at the write of the working file, at its sync or at the rename that
# replaces the price file: the price file afterwards is the old one or the wholly adjusted one,
# never a mix.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/stock_files.sh"
program=$1
command -v strace >/dev/null || { echo "strace is not installed: skipped"; exit 0; }

# 104 weeks of 10 each, halved by a 2-for-1 split into 104 weeks of 5.
old_file() {
  local week
  for week in $(seq 1 104); do e2e_week "$(printf 'WEEK %03d' "$week")" '\x00\x00\x20\x41'; done
}
new_file() {
  local week
  for week in $(seq 1 104); do e2e_week "$(printf 'WEEK %03d' "$week")" '\x00\x00\xa0\x40'; done
}

for fault in pwrite64:signal=KILL pwrite64:signal=HUP fsync:signal=KILL rename:signal=KILL rename:signal=HUP; do
  rm -rf "$E2E_ROOT"
  old_file | e2e_listed_stock AAA
  # The settings of an installation, so that the first start's sync of SETIT is no sync to hit.
  { printf '1  \000\000'; printf '%123s' ''; } >"$E2E_ROOT/QUILM/SETIT"
  e2e_start strace -f -qq -o /dev/null -e trace=pwrite64,fsync,rename -e inject="$fault" "$program"
  e2e_wait_for "KALVENDORMATICS SUPPLEMENTAL PROGRAMS"
  e2e_type "3"
  e2e_wait_for "STOCK TIMER MENU"
  e2e_split_stock AAA
  e2e_wait_exit >/dev/null
  e2e_kill
  if cmp -s "$E2E_MKT1/AAA" <(old_file); then
    echo "$fault: the old file"
  elif cmp -s "$E2E_MKT1/AAA" <(new_file); then
    echo "$fault: the adjusted file"
  else
    e2e_fail "$fault: the price file is neither the old one nor the adjusted one ($(wc -c <"$E2E_MKT1/AAA") bytes)"
  fi
done
