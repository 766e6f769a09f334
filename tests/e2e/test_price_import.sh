#!/usr/bin/env bash
# Prices imported from the shell with no terminal at all, then seen in the real program: the view
# of the imported stock shows the weeks and the running average the import put in its file. The
# other subcommands run without a terminal too.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/stock_files.sh"
program=$1

# Daily closes of ABC over 13 weeks of 1991, newest first as a broker writes them: each week's
# Friday closes it, at 10, then eleven weeks of 11, then 13; the other days are noise.
{
  echo "Date,Open,High,Low,Close,Adj Close,Volume"
  for week in $(seq 12 -1 0); do
    friday=$(date -u -d "1991-01-04 +$((7 * week)) days" +%Y-%m-%d)
    thursday=$(date -u -d "$friday -1 day" +%Y-%m-%d)
    close=11
    [ "$week" = 0 ] && close=10
    [ "$week" = 12 ] && close=13
    echo "$friday,1,1,1,$close,1,100"
    echo "$thursday,1,1,1,99,1,100"
  done
} >"$E2E_DIR/abc.csv"

# No terminal: a new session without a controlling terminal, TERM=dumb, input from nowhere.
headless() {
  setsid env TERM=dumb SUPLPROG_ROOT="$E2E_ROOT" "$program" "$@" </dev/null
}
headless import "$E2E_DIR/abc.csv" >"$E2E_DIR/out" 2>"$E2E_DIR/err" || e2e_fail "the import failed: $(cat "$E2E_DIR/err")"
grep -q "^ABC: 13 weeks read, 13 added" "$E2E_DIR/out" || e2e_fail "the import said: $(cat "$E2E_DIR/out")"
[ "$(headless tickers)" = "ABC" ] || e2e_fail "tickers"
[ "$(headless export | sed -n 2p)" = "ABC,1991-01-04,10" ] || e2e_fail "export"
headless report --weeks 13 | grep -q "^ ABC      13.000     11.077 " || e2e_fail "the report"
headless chart ABC 13 --png "$E2E_DIR/abc.png" || e2e_fail "the chart"
[ "$(head -c 4 "$E2E_DIR/abc.png" | tail -c 3)" = "PNG" ] || e2e_fail "the chart picture"

e2e_view_thirteen_weeks_of_abc "$program"
echo "ok"
