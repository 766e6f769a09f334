#!/usr/bin/env bash
# A chart without its running average in a terminal of 80x24, drawn in character cells: its notice
# closes row 24, the chart moves up a row as the text screen scrolls, and the whole of it, the
# last prompt included, stands in rows 1 to 24 (no notice to enlarge the window).
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/stock_files.sh"
program=$1
home="KALVENDORMATICS SUPPLEMENTAL PROGRAMS"

# 25 weeks: a 14-week chart would need 27 for its running average.
e2e_chart_stock

E2E_ROWS=24 e2e_start "$program" --graphics cells
e2e_chart_abc 14

grep -qF "PLEASE ENLARGE" <<<"$(e2e_capture)" && e2e_fail "the notice to enlarge the window"
[ "$(e2e_cells 1 3 18)" = "STOCK TICKER - ABC" ] || e2e_fail "the ticker is not on row 1"
[ "$(e2e_cells 18 3 35)" = "HIGH   120.000    AVERAGE   100.000" ] || e2e_fail "the high and the average"
[ "$(e2e_cells 22 40 4)" = "WEEK" ] || e2e_fail "the axis title"
[ "$(e2e_cells 23 2 55)" = "Insufficient prior records to chart the running average" ] || e2e_fail "the notice"
[ "$(e2e_cells 24 2 49)" = "The stock chart is correct - PRESS ENTER FOR MENU" ] || e2e_fail "the last prompt"
[ "$(e2e_cells 20 3 10)" = "⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉" ] || e2e_fail "the horizontal axis"

e2e_keys Enter
e2e_wait_for "STOCK TIMER MENU"
e2e_type "M"
e2e_wait_for "$home"
e2e_type "S"
[ "$(e2e_wait_exit)" = "0" ] || e2e_fail "the program did not end normally"
echo "ok"
