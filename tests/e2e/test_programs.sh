#!/usr/bin/env bash
# The interest and bond programs in a real terminal: a loan printed to the default printer file,
# the calculator opened with F7 from a program screen, a bond's yield and duration, and F1 back
# to the home screen.
. "$(dirname "$0")/lib.sh"
program=$1
home="KALVENDORMATICS SUPPLEMENTAL PROGRAMS"

e2e_start "$program"
e2e_to_loan_printout
e2e_type "x"
e2e_wait_for "WHAT IS THE LOAN TITLE?"
e2e_type "HOUSE"; e2e_keys Enter
e2e_wait_for "WHAT IS THE EFFECTIVE DATE OF THE LOAN?"
e2e_type "01/02/91"; e2e_keys Enter
e2e_wait_for "WHAT IS THE PRINCIPAL AMOUNT OF THE LOAN?"
e2e_type "10000"; e2e_keys Enter
e2e_type "12"; e2e_keys Enter
e2e_type "1"; e2e_keys Enter
e2e_wait_for "FOR ANOTHER RUN"
printout="$E2E_ROOT/PRINTOUT.PRN"
grep -q "888.49" "$printout" || e2e_fail "the monthly payment is not in the printout"
grep -q "HOUSE" "$printout" || e2e_fail "the title is not in the printout"
[ "$(tail -c 1 "$printout" | od -An -tx1 | tr -d ' ')" = "0c" ] || e2e_fail "the printout does not end with a form feed"

# F7 at a program screen: the calculator; X leaves it for the home screen.
e2e_type "1"
e2e_wait_for "SELECT PRESENTATION"
e2e_keys F7
e2e_wait_for "CALCULATOR"
e2e_type "2+3"
e2e_keys Enter
e2e_wait_for "5.0000"
e2e_wait_for "WHAT OPERATOR?"
e2e_type "x"
e2e_wait_for "$home"
grep -q $'\e\[93m\e\[44mFOR STOCK RUNNING AVERAGES' <<<"$(e2e_capture_colours)" || e2e_fail "item 3 is not lit after the calculator"

# A bond: 8 % coupon, 10 years, price 90.
e2e_type "2"
e2e_wait_for "PRESS ENTER TO CONTINUE"
e2e_keys Enter
e2e_wait_for "ENTER THE BOND DESCRIPTION"
e2e_type "ACME 8S"; e2e_keys Enter
e2e_wait_for "ENTER THE COUPON RATE"
e2e_type "8"; e2e_keys Enter
e2e_type "10"; e2e_keys Enter
e2e_type "90"; e2e_keys Enter
e2e_wait_for "IF YOU MADE AN ERROR PRESS 1"
e2e_keys Enter
e2e_wait_for "YIELD TO MATURITY ---------------- 9.58 %"
e2e_wait_for "THE BOND DURATION IS -------------  6.89 YEARS"
# F1 at a prompt acts once the entry is ended with Enter: a character typed after it (and taken
# back) is taken into the entry under the report, and only Enter leaves.
e2e_wait_for "PRESS ENTER TO CONTINUE"
e2e_keys F1
e2e_type "x"
e2e_wait_for "PRESS ENTER TO CONTINUE x"
e2e_keys BSpace
e2e_wait_gone "PRESS ENTER TO CONTINUE x"
e2e_wait_for "THE BOND DURATION IS"
e2e_keys Enter
e2e_wait_for "$home"
echo "ok"
