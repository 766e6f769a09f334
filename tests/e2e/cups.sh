#!/usr/bin/env bash
# The real printing test's CUPS, set up by .ci/run (it needs root): `cups.sh start` starts a CUPS
# scheduler where none runs and adds the queue suplprog-pdf, which makes PDFs with cups-pdf (into
# the PDF folder of the job's user); `cups.sh stop` removes the queue and stops the scheduler, each
# only if start made it. What start made is kept in STATE.
set -u
queue=suplprog-pdf
state=${SUPLPROG_CUPS_STATE:-${TMPDIR:-/tmp}/suplprog-cups.state}
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd

# lpstat -r says whether the scheduler runs, and succeeds either way.
scheduler_running() {
  lpstat -r 2>/dev/null | grep -q "is running"
}

start() {
  : >"$state"
  if ! scheduler_running; then
    cupsd -f >/dev/null 2>&1 &
    echo "scheduler $!" >>"$state"
    for _ in $(seq 50); do
      scheduler_running && break
      sleep 0.1
    done
  fi
  if ! lpstat -p "$queue" >/dev/null 2>&1; then
    lpadmin -p "$queue" -E -v cups-pdf:/ -P "$ppd" 2>/dev/null || {
      echo "cups.sh: the queue $queue could not be added" >&2
      return 1
    }
    echo "queue $queue" >>"$state"
  fi
}

stop() {
  [ -f "$state" ] || return 0
  if grep -q "^queue " "$state"; then lpadmin -x "$queue"; fi
  local pid
  pid=$(sed -n 's/^scheduler //p' "$state")
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  fi
  rm -f "$state"
}

case "${1:-}" in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop" >&2; exit 2 ;;
esac
