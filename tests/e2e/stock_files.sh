# Price files prepared for the end-to-end tests of the stock timer, in the test's data root. Source
# tests/e2e/lib.sh first, then this file.
#
#   e2e_week DATE BYTES        one week as a price file stores it: the 8 date characters, the
#                              single's four bytes (printf escapes, little-endian), three blanks
#   e2e_listed_stock NAME      NAME's price file from standard input, and TKRLIST naming only NAME
#   e2e_split_stock NAME       from the stock timer menu, a 2-for-1 split of NAME typed up to its
#                              last answer (the file is then being changed)
#   e2e_view_thirteen_weeks_of_abc PROGRAM
#                              starts the program and views ABC over its whole file, which holds
#                              13 weeks from 01/04/91: 10, eleven of 11, then 13 (average 11.077)
#   e2e_chart_stock            ABC of 25 weeks: 12 of 100, then 120 and 80 in turn for 12 weeks,
#                              then 100; a 13-week chart of it has its running average, a 14-week
#                              one has not
#   e2e_chart_abc WEEKS        from the home screen, the chart of ABC over WEEKS weeks, up to its
#                              last prompt

E2E_MKT1="$E2E_ROOT/QUILM/MKT1"

e2e_week() {
  printf '%s%b   ' "$1" "$2"
}

e2e_listed_stock() {
  mkdir -p "$E2E_MKT1"
  cat >"$E2E_MKT1/$1"
  printf '%-5s' "$1" >"$E2E_MKT1/TKRLIST"
}

e2e_chart_stock() {
  {
    local month
    for month in 01 02 03 04 05 06 07 08 09 10 11 12; do e2e_week "$month/01/90" '\x00\x00\xc8\x42'; done
    for month in 01 03 05 07 09 11; do
      e2e_week "$month/01/91" '\x00\x00\xf0\x42'
      e2e_week "$month/15/91" '\x00\x00\xa0\x42'
    done
    e2e_week "01/01/92" '\x00\x00\xc8\x42'
  } | e2e_listed_stock ABC
  [ "$(wc -c <"$E2E_MKT1/ABC")" -eq 375 ] || e2e_fail "the prepared price file is not 25 weeks long"
}

e2e_chart_abc() {
  e2e_wait_for "KALVENDORMATICS SUPPLEMENTAL PROGRAMS"
  e2e_type "3"
  e2e_wait_for "STOCK TIMER MENU"
  e2e_type "6"
  e2e_wait_for "WHAT STOCK DO YOU WANT?"
  e2e_type "abc"; e2e_keys Enter
  e2e_wait_for "CHART HOW MANY WEEKS?"
  e2e_type "$1"; e2e_keys Enter
  e2e_wait_for "PRESS ENTER FOR MENU"
}

e2e_split_stock() {
  e2e_type "3"
  e2e_wait_for "ADJUST WHAT STOCK OR MUTUAL FUND"
  e2e_type "$1"
  e2e_keys Enter
  e2e_wait_for "TO ADJUST A STOCK FOR A SPLIT"
  e2e_type "1"
  e2e_wait_for "HOW MANY NEW SHARES WILL BE ISSUED"
  e2e_type "2"
  e2e_keys Enter
  e2e_type "1"
  e2e_keys Enter
}

e2e_view_thirteen_weeks_of_abc() {
  e2e_start "$1"
  e2e_wait_for "KALVENDORMATICS SUPPLEMENTAL PROGRAMS"
  e2e_type "3"
  e2e_wait_for "STOCK TIMER MENU"
  e2e_type "4"
  e2e_wait_for "WHAT STOCK DO YOU WANT (Enter the ticker)?"
  e2e_type "abc"; e2e_keys Enter
  e2e_wait_for "HOW MANY WEEKS DO YOU WISH TO AVERAGE?"
  e2e_keys Enter
  e2e_wait_for "13 WEEK AVERAGE"
  [ "$(e2e_row 3)" = "     1     01/04/91       10.000    ABC" ] || e2e_fail "the first week of the listing"
  [ "$(e2e_row 15)" = "     13    03/29/91       13.000    ABC" ] || e2e_fail "the last week of the listing"
  [ "$(e2e_row 17)" = "     13 WEEK AVERAGE      11.077    THE PRICE IS ABOVE THE AVERAGE" ] || e2e_fail "the average"
}
