#!/usr/bin/env bash
# The price chart in a real terminal drawn in character cells: 13 weeks of a price file prepared
# beforehand, read back from the screen (the week labels, the high and low texts, the axes and
# the price line as braille cells), the chart picture written beside it, and the way back to the
# stock timer menu in text mode.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/stock_files.sh"
program=$1
home="KALVENDORMATICS SUPPLEMENTAL PROGRAMS"

e2e_chart_stock
png="$E2E_DIR/chart.png"

e2e_start "$program" --graphics cells --chart-png "$png"
e2e_chart_abc 13

[ "$(e2e_cells 2 3 18)" = "STOCK TICKER - ABC" ] || e2e_fail "the ticker"
[ "$(e2e_cells 3 3 21)" = "LAST DATE -- 01/01/92" ] || e2e_fail "the last date"
[ "$(e2e_cells 19 3 35)" = "HIGH   120.000    AVERAGE   100.000" ] || e2e_fail "the high and the average"
[ "$(e2e_cells 20 3 35)" = "LOW     80.000    LAST      100.000" ] || e2e_fail "the low and the last price"
[ "$(e2e_cells 20 46 33)" = "PERCENT OFF FROM HIGH --   -16.7%" ] || e2e_fail "the percentage off the high"
# Weeks 2, 4, ... 12 at columns 13, 24, 36, 47, 59, 70, each with its leading blank (the pane
# drops the trailing one at the end of the row).
for label in "13 2" "24 4" "36 6" "47 8" "59 10" "70 12"; do
  read -r column week <<<"$label"
  [ "$(e2e_cells 22 "$column" $((${#week} + 1)))" = " $week" ] || e2e_fail "the label of week $week"
done
[ "$(e2e_cells 23 40 4)" = "WEEK" ] || e2e_fail "the axis title"
# The axes in braille: the left column of dots down column 2, the top row of dots along row 21.
for r in 5 10 15 20; do
  [ "$(e2e_cells "$r" 2 1)" = "⡇" ] || e2e_fail "the vertical axis on row $r"
done
[ "$(e2e_cells 21 3 10)" = "⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉" ] || e2e_fail "the horizontal axis"
# The price line runs from 120 on row 4 down to 80 on row 18 and back: cells of dots on the way.
for r in 4 8 12 18; do
  e2e_cells "$r" 8 40 | LC_ALL=C.UTF-8 grep -qP '[\x{2801}-\x{28FF}]' || e2e_fail "no line cells on row $r"
done
e2e_capture_colours | grep -F "HIGH" | grep -q $'\e\[93m' || e2e_fail "the chart's texts are not yellow"
[ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' ')" = "89504e470d0a1a0a" ] || e2e_fail "no chart picture"

e2e_keys Enter
e2e_wait_for "STOCK TIMER MENU"
e2e_capture | LC_ALL=C.UTF-8 grep -qP '[\x{2801}-\x{28FF}]' && e2e_fail "cells of the chart stayed on the text screen"
e2e_type "M"
e2e_wait_for "$home"
e2e_type "S"
[ "$(e2e_wait_exit)" = "0" ] || e2e_fail "the program did not end normally"
echo "ok"
