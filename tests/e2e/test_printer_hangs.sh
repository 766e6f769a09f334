#!/usr/bin/env bash
# A print command that never ends: F1 still leaves at once, a time-out ends the job with the reason
# in the printer log, and a termination signal ends the program at once with the command's whole
# process group.
. "$(dirname "$0")/lib.sh"
program=$1

# print_loan: from the home screen to a one-year loan schedule on paper.
print_loan() {
  rm -f "$E2E_DIR/pid"
  e2e_to_loan_printout
  e2e_keys Enter
  e2e_wait_for "LOAN TITLE"
  for answer in HOUSE 01/01/1991 10000 12 1; do
    e2e_type "$answer"
    e2e_keys Enter
  done
}

# await_print_command: waits until the print command runs (it has written its process id).
await_print_command() {
  local tries=$((E2E_TIMEOUT * 10))
  until [ -s "$E2E_DIR/pid" ]; do
    ((tries-- > 0)) || e2e_fail "the print command did not start"
    sleep 0.1
  done
}

# group_gone: true once no process of the group that the command's shell leads is left running.
group_gone() {
  local group
  group=$(cat "$E2E_DIR/pid")
  for _ in $(seq 50); do
    ps -eo pgid=,stat= | awk -v g="$group" '$1 == g && $2 !~ /^Z/ { found = 1 } END { exit !found }' || return 0
    sleep 0.1
  done
  return 1
}

printer="cmd:echo \$\$ >$E2E_DIR/pid; echo spooler says hello >&2; sleep 1000"
e2e_start env SUPLPROG_PRINTER_TIMEOUT=1 "$program" --printer "$printer"
print_loan
e2e_wait_for "UNKNOWN ERROR" 5
group_gone || e2e_fail "the command was left running after its time-out"
grep -q "spooler says hello" "$E2E_ROOT/PRINTER.LOG" || e2e_fail "the command's error output is not in the log"
grep -q "did not end within the time-out" "$E2E_ROOT/PRINTER.LOG" || e2e_fail "the log does not say why"
e2e_kill

e2e_start "$program" --printer "$printer"
print_loan
await_print_command
e2e_keys F1
e2e_wait_for "KALVENDORMATICS SUPPLEMENTAL PROGRAMS" 3
group_gone || e2e_fail "the command was left running after F1"

print_loan
await_print_command
e2e_signal TERM
status=$(e2e_wait_exit 3)
[ "$status" = 143 ] || e2e_fail "exit status $status after SIGTERM"
group_gone || e2e_fail "the command was left running after SIGTERM"
echo "ok"
