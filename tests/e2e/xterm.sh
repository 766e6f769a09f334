# Helpers for end-to-end tests of the graphics screen as a sixel picture in a real xterm that
# answers as a VT340, on a virtual X display of its own. Source tests/e2e/lib.sh first, then this
# file; lib.sh's temporary directory and data root serve here too.
#
#   xterm_start COMMAND [ARG...]   the command in an 80x25 xterm (TERM=xterm, UTF-8, the data root)
#   xterm_type TEXT, xterm_keys KEY...   typing into it (xdotool key names: Return, F1, ...)
#   xterm_snapshot FILE            the xterm's text area as a PPM picture
#   xterm_settled [BEFORE]         waits until the xterm shows another picture than the snapshot
#                                  BEFORE (without it, anything but a blank) and then stays the same
#                                  for half a second: the program has drawn its next screen
#   xterm_step COMMAND...          the typing command (xterm_type, xterm_keys), then xterm_settled
#                                  after the picture shown before it
#   xterm_shows_png PNG FILE       whether the snapshot shows the PNG's picture as the sixel
#                                  renderer scales it: the text area's rows 1 to 24 compared pixel
#                                  by pixel (row 25 stays free on a 25-row terminal), one cell
#                                  allowed to differ for the cursor
#   png_row_shows PNG ROW TEXT     whether the text stands from column 1 of the PNG's text row:
#                                  ink in the cells of its characters and in no other cell
#   xterm_row_blank FILE ROW       whether the snapshot's text row is of one colour throughout
#
# The price chart's test starts the program with --graphics auto (the xterm is asked) and
# --chart-png, draws a chart, waits for its last prompt, and compares the snapshot with the PNG.

XTERM_DISPLAY=""
XTERM_WINDOW=""

xterm_cleanup() {
  [ -n "${XTERM_PID:-}" ] && kill "$XTERM_PID" 2>/dev/null
  # The server is waited for, so that the display it held is free again when this ends.
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  e2e_cleanup
}
trap xterm_cleanup EXIT

xterm_start() {
  command -v Xvfb >/dev/null && command -v xterm >/dev/null && command -v xdotool >/dev/null ||
    e2e_fail "Xvfb, xterm and xdotool are needed (.ci/install-deps)"
  # -displayfd: the server picks a free display and says which.
  exec 9>"$E2E_DIR/display"
  Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp >"$E2E_DIR/xvfb.log" 2>&1 &
  XVFB_PID=$!
  exec 9>&-
  local tries=$((E2E_TIMEOUT * 10))
  while ((tries-- > 0)) && [ ! -s "$E2E_DIR/display" ]; do sleep 0.1; done
  XTERM_DISPLAY=":$(head -n 1 "$E2E_DIR/display")"
  [ "$XTERM_DISPLAY" != ":" ] || e2e_fail "Xvfb did not start"
  # A display just named may not take clients yet (a server on the same number still going away).
  tries=$((E2E_TIMEOUT * 10))
  until DISPLAY=$XTERM_DISPLAY xdpyinfo >/dev/null 2>&1; do
    ((tries-- > 0)) || e2e_fail "Xvfb does not take clients on $XTERM_DISPLAY"
    sleep 0.1
  done
  mkdir -p "$E2E_DIR/home"
  DISPLAY=$XTERM_DISPLAY xterm -ti vt340 -geometry 80x25+0+0 -b 0 -T suplprog-e2e \
    -e env TERM=xterm LC_ALL=C.UTF-8 HOME="$E2E_DIR/home" SUPLPROG_ROOT="$E2E_ROOT" "$@" \
    >"$E2E_DIR/xterm.log" 2>&1 &
  XTERM_PID=$!
  tries=$((E2E_TIMEOUT * 10))
  while ((tries-- > 0)); do
    XTERM_WINDOW=$(DISPLAY=$XTERM_DISPLAY xdotool search --name suplprog-e2e 2>/dev/null | head -n 1)
    if [ -n "$XTERM_WINDOW" ]; then
      # xterm ignores keys sent to a window; typed ones go where the pointer is (no window manager).
      DISPLAY=$XTERM_DISPLAY xdotool mousemove 40 40
      return 0
    fi
    sleep 0.1
  done
  e2e_fail "xterm did not start"
}

xterm_type() {
  DISPLAY=$XTERM_DISPLAY xdotool type --delay 20 "$1"
}

xterm_keys() {
  DISPLAY=$XTERM_DISPLAY xdotool key "$@"
}

xterm_snapshot() {
  local geometry border x y width height
  geometry=$(DISPLAY=$XTERM_DISPLAY xwininfo -id "$XTERM_WINDOW")
  # The position is the window's border; the text area starts inside it.
  border=$(sed -n 's/.*Border width: *//p' <<<"$geometry")
  x=$(($(sed -n 's/.*Absolute upper-left X: *//p' <<<"$geometry") + border))
  y=$(($(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$geometry") + border))
  width=$(sed -n 's/.*Width: *//p' <<<"$geometry")
  height=$(sed -n 's/.*Height: *//p' <<<"$geometry")
  DISPLAY=$XTERM_DISPLAY xwd -root -silent | xwdtopnm 2>/dev/null | pnmcut "$x" "$y" "$width" "$height" >"$1" ||
    e2e_fail "no snapshot of the xterm"
}

xterm_settled() {
  local before=${1:-} tries=$((E2E_TIMEOUT * 10)) still=0
  xterm_snapshot "$E2E_DIR/last.ppm"
  while ((tries-- > 0)); do
    sleep 0.1
    xterm_snapshot "$E2E_DIR/now.ppm"
    if ! cmp -s "$E2E_DIR/now.ppm" "$E2E_DIR/last.ppm"; then
      still=0
    elif xterm_changed "$E2E_DIR/now.ppm" "$before" && ((++still >= 5)); then
      return 0
    fi
    mv "$E2E_DIR/now.ppm" "$E2E_DIR/last.ppm"
  done
  e2e_fail "the xterm did not settle on a new screen within $E2E_TIMEOUT s"
}

xterm_step() {
  xterm_snapshot "$E2E_DIR/before.ppm"
  "$@"
  xterm_settled "$E2E_DIR/before.ppm"
}

# xterm_changed FILE [BEFORE]: whether the snapshot differs from BEFORE; without it, whether it is
# more than one colour.
xterm_changed() {
  if [ -n "${2:-}" ]; then
    ! cmp -s "$1" "$2"
  else
    python3 - "$1" <<'PYTHON'
import sys

magic, width, height, maximum, pixels = open(sys.argv[1], "rb").read().split(maxsplit=4)
sys.exit(0 if len({pixels[i:i + 3] for i in range(0, len(pixels), 3)}) > 1 else 1)
PYTHON
  fi
}

xterm_shows_png() {
  pngtopnm "$1" >"$E2E_DIR/expected.ppm" || e2e_fail "$1 is no PNG"
  python3 - "$E2E_DIR/expected.ppm" "$2" <<'PYTHON'
import sys

def read_ppm(path):
    data = open(path, "rb").read()
    magic, width, height, maximum, pixels = data.split(maxsplit=4)
    assert magic == b"P6" and maximum == b"255"
    return int(width), int(height), pixels

pw, ph, picture = read_ppm(sys.argv[1])
sw, sh, shot = read_ppm(sys.argv[2])
cell_w, cell_h = sw // 80, sh // 25
differing = set()
for y in range(24 * cell_h):
    for x in range(80 * cell_w):
        # The renderer's scaling: each terminal pixel shows the picture's pixel it falls on.
        source = 3 * ((y * ph // (25 * cell_h)) * pw + x * pw // (80 * cell_w))
        shown = 3 * (y * sw + x)
        # Sixel colours travel as whole percents.
        if any(abs(picture[source + i] - shot[shown + i]) > 4 for i in range(3)):
            differing.add((y // cell_h + 1, x // cell_w + 1))
if len(differing) > 1:
    print("the xterm differs from the picture in %d cells, first %s" % (len(differing), sorted(differing)[:5]))
    sys.exit(1)
PYTHON
}

png_row_shows() {
  pngtopnm "$1" >"$E2E_DIR/row.ppm" || e2e_fail "$1 is no PNG"
  python3 - "$E2E_DIR/row.ppm" "$2" "$3" <<'PYTHON'
import sys

data = open(sys.argv[1], "rb").read()
magic, width, height, maximum, pixels = data.split(maxsplit=4)
width, row, text = int(width), int(sys.argv[2]), sys.argv[3]

def colour(x, y):
    return pixels[3 * (y * width + x):3 * (y * width + x) + 3]

background = colour(0, 8 * (row - 1))
inked = {x // 8 + 1 for y in range(8 * (row - 1), 8 * row) for x in range(width) if colour(x, y) != background}
expected = {column + 1 for column, ch in enumerate(text) if ch != " "}
if inked != expected:
    print("ink in the cells %s of row %d, not in %s" % (sorted(inked ^ expected)[:5], row, text))
    sys.exit(1)
PYTHON
}

xterm_row_blank() {
  python3 - "$1" "$2" <<'PYTHON'
import sys

data = open(sys.argv[1], "rb").read()
magic, width, height, maximum, pixels = data.split(maxsplit=4)
width, height, row = int(width), int(height), int(sys.argv[2])
cell_h = height // 25
band = pixels[3 * width * cell_h * (row - 1):3 * width * cell_h * row]
if len({band[i:i + 3] for i in range(0, len(band), 3)}) != 1:
    print("row %d of the xterm is not blank" % row)
    sys.exit(1)
PYTHON
}
