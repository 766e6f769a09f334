#!/usr/bin/env bash
# The price chart as a sixel picture in a real xterm that answers as a VT340: the program asks the
# terminal what it can draw, draws a 13-week chart with its running average, and the xterm shows,
# pixel for pixel, the chart picture that the program wrote beside it at the chart's last prompt.
# Enter then brings back the stock timer menu. A 14-week chart has no running average: its notice
# closes row 24, the chart moves up a row, and the xterm shows its last prompt on row 24 (row 25,
# where the prompt would stand otherwise, is never part of the picture). Then the program is left.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/stock_files.sh"
. "$(dirname "$0")/xterm.sh"
program=$1

e2e_chart_stock
png="$E2E_DIR/chart.png"

# The screen cannot be read back from the xterm as text: each step waits until the xterm's picture
# has changed and stands still, and the chart picture's file tells when the chart stands at its last
# prompt. The picture reaches the xterm just after the prompt is drawn; the snapshot is compared with
# the file until it shows it.
await_chart_shown() {
  local tries=100
  while ((tries-- > 0)) && [ ! -s "$png" ]; do sleep 0.1; done
  [ -s "$png" ] || e2e_fail "the chart picture was not written"
  tries=20
  until xterm_snapshot "$E2E_DIR/shown.ppm" && xterm_shows_png "$png" "$E2E_DIR/shown.ppm" >"$E2E_DIR/compare.log"; do
    ((tries-- > 0)) || e2e_fail "the xterm does not show the chart picture: $(cat "$E2E_DIR/compare.log")"
    sleep 0.2
  done
}

# chart_of WEEKS: from the stock timer menu, the chart of ABC over that many weeks.
chart_of() {
  xterm_step xterm_type "6"
  xterm_step xterm_type "abc"
  xterm_step xterm_keys Return
  xterm_step xterm_type "$1"
  xterm_keys Return
  await_chart_shown
}

xterm_start "$program" --graphics auto --chart-png "$png"
xterm_settled
xterm_step xterm_type "3"
chart_of 13

# Enter: the stock timer menu in text mode, where the chart's picture is gone.
xterm_step xterm_keys Return
xterm_snapshot "$E2E_DIR/menu.ppm"
xterm_shows_png "$png" "$E2E_DIR/menu.ppm" >/dev/null && e2e_fail "the chart stayed on the screen after Enter"

rm "$png"
chart_of 14
png_row_shows "$png" 23 " Insufficient prior records to chart the running average" || e2e_fail "no notice on row 23"
png_row_shows "$png" 24 " The stock chart is correct - PRESS ENTER FOR MENU" || e2e_fail "no prompt on row 24"
xterm_row_blank "$E2E_DIR/shown.ppm" 25 || e2e_fail "row 25 is not blank"

# Enter, then M and S leave.
xterm_step xterm_keys Return
xterm_step xterm_type "M"
xterm_type "S"
tries=50
while ((tries-- > 0)) && kill -0 "$XTERM_PID" 2>/dev/null; do sleep 0.1; done
kill -0 "$XTERM_PID" 2>/dev/null && e2e_fail "the program did not end"
echo "ok"
