#!/usr/bin/env bash
# The loan schedule through a real CUPS: the program in tmux prints to lp:suplprog-pdf, the queue of
# cups-pdf that tests/e2e/cups.sh sets up (.ci/run starts it), and the PDF the queue writes holds the
# schedule's text. Without that queue the test says so and is skipped.
. "$(dirname "$0")/lib.sh"
program=$1
queue=suplprog-pdf

if ! lpstat -p "$queue" >/dev/null 2>&1; then
  echo "SKIPPED: no CUPS scheduler with the queue $queue (run tests/e2e/cups.sh start as root, as .ci/run does)"
  exit 77
fi
# cups-pdf writes into the PDF folder of the job's user.
out="$(getent passwd "$(id -un)" | cut -d: -f6)/PDF"
before=$(ls "$out"/*.pdf 2>/dev/null)

e2e_start "$program" --printer "lp:$queue"
e2e_to_loan_printout
e2e_keys Enter
e2e_wait_for "WHAT IS THE LOAN TITLE"
e2e_type "CUPS HOUSE"
e2e_keys Enter
e2e_wait_for "EFFECTIVE DATE"
e2e_type "01/01/2024"
e2e_keys Enter
e2e_wait_for "PRINCIPAL AMOUNT"
e2e_type "100000"
e2e_keys Enter
e2e_wait_for "WHAT IS THE INTEREST RATE"
e2e_type "6.5"
e2e_keys Enter
e2e_wait_for "AMORTIZED OVER HOW MANY YEARS"
e2e_type "3"
e2e_keys Enter
e2e_wait_for "FOR ANOTHER RUN" 20

# The queue's PDF, once cups-pdf has written it whole.
pdf=
text=
for _ in $(seq 300); do
  pdf=$(comm -13 <(echo "$before") <(ls "$out"/*.pdf 2>/dev/null) | head -1)
  [ -n "$pdf" ] && text=$(pdftotext -layout "$pdf" - 2>/dev/null) && grep -q "YEAR 3" <<<"$text" && break
  sleep 0.1
done
[ -n "$pdf" ] || e2e_fail "the queue wrote no PDF into $out"
trap 'rm -f "$pdf"; e2e_cleanup' EXIT
for line in "LOAN AMORTIZATION SCHEDULE" "LOAN TITLE -- CUPS HOUSE" "EFFECTIVE DATE 01/01/2024" "YEAR 3"; do
  grep -qF -- "$line" <<<"$text" || e2e_fail "the PDF of the queue has no \"$line\": $text"
done
grep -qE '^ *36 +-0.40 +3,064.91 +3,048.40 +16.51$' <<<"$text" || e2e_fail "the last month is not in the PDF: $text"
echo "ok"
