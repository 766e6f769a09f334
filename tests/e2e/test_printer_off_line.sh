#!/usr/bin/env bash
# A printer that cannot be written: "PRINTER NOT ON LINE", then the interest menu again.
. "$(dirname "$0")/lib.sh"
program=$1

e2e_start "$program" --printer "dev:$E2E_DIR/no-such-printer"
e2e_to_loan_printout
e2e_keys Enter
e2e_wait_for "PRINTER NOT ON LINE"
[ "$(e2e_cells 10 29 19)" = "PRINTER NOT ON LINE" ] || e2e_fail "the message is not at row 10, column 29"
e2e_wait_for "INTEREST RATE PROGRAM" 5
echo "ok"
