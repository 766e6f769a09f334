#!/usr/bin/env bash
# The view of a stock in a real terminal: 13 weeks listed from a price file prepared beforehand,
# their running average, and the rate of increase from the first week to the last.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/stock_files.sh"
program=$1
home="KALVENDORMATICS SUPPLEMENTAL PROGRAMS"

# ABC: 13 weeks: 10, then eleven of 11, then 13 (singles, little-endian), each week 8 date
# characters, the price and three blanks.
{
  e2e_week "01/04/91" '\x00\x00\x20\x41'
  for date in 01/11 01/18 01/25 02/01 02/08 02/15 02/22 03/01 03/08 03/15 03/22; do
    e2e_week "$date/91" '\x00\x00\x30\x41'
  done
  e2e_week "03/29/91" '\x00\x00\x50\x41'
} | e2e_listed_stock ABC
[ "$(wc -c <"$E2E_MKT1/ABC")" -eq 195 ] || e2e_fail "the prepared price file is not 13 weeks long"

e2e_view_thirteen_weeks_of_abc "$program"

e2e_type "1"
e2e_wait_for "RATE OF INCREASE"
e2e_wait_for "WEEKLY COMPOUNDED GROWTH RATE FOR 13 WEEKS IS -"
[ "$(e2e_cells 9 61 8)" = "  2.038%" ] || e2e_fail "the weekly rate"
[ "$(e2e_cells 10 60 7)" = " 185.5%" ] || e2e_fail "the annualized rate"
title=$(e2e_capture_colours | grep -F "RATE OF INCREASE")
grep -q $'\e\[44m' <<<"$title" && grep -q $'\e\[93m *RATE OF INCREASE' <<<"$title" ||
  e2e_fail "the rate screen is not yellow on blue"

e2e_type "M"
e2e_wait_for "STOCK TIMER MENU"
e2e_type "M"
e2e_wait_for "$home"
e2e_type "S"
[ "$(e2e_wait_exit)" = "0" ] || e2e_fail "the program did not end normally"
[ "$(wc -c <"$E2E_MKT1/ABC")" -eq 195 ] || e2e_fail "the view changed the price file"
echo "ok"
