#!/usr/bin/env bash
# A private CUPS print service for the tests: its own cupsd with its own
# configuration, spool and socket in a scratch folder, and one queue,
# VorletPDF, on Debian's cups-pdf backend writing PDFs into the folder.
#
#   cups.sh start STATE_DIR   starts it; writes STATE_DIR/cups.env
#   cups.sh stop STATE_DIR    stops it and removes the scratch folder
#
# cups.env holds shell assignments: CUPS_SERVER (the socket), the queue's
# name and the folder its PDFs land in. The cups-pdf backend runs as root
# and reads its settings only from /etc/cups, so starting needs root (or
# sudo without a password): the queue's own settings file there,
# cups-pdf-<instance>.conf, is removed again on stop.
set -euo pipefail

action=${1:?start or stop}
state=${2:?state folder}
queue=VorletPDF

fail() {
    echo "cups.sh: $*" >&2
    exit 1
}

stop() {
    [ -f "$state/cups.env" ] || return 0
    local CUPS_SCRATCH="" CUPS_PDF_CONF=""
    # shellcheck disable=SC1091
    . "$state/cups.env"
    if [ -n "$CUPS_SCRATCH" ] && [ -f "$CUPS_SCRATCH/cupsd.pid" ]; then
        local pid
        pid=$(cat "$CUPS_SCRATCH/cupsd.pid")
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null || true
    fi
    [ -n "$CUPS_PDF_CONF" ] && rm -f "$CUPS_PDF_CONF"
    [ -n "$CUPS_SCRATCH" ] && rm -rf "$CUPS_SCRATCH"
    rm -f "$state/cups.env"
}

start() {
    if [ "$(id -u)" -ne 0 ]; then
        sudo -n true 2>/dev/null ||
            fail "the cups-pdf backend runs as root: run the tests as root or with sudo"
        exec sudo -n "$0" start "$state"
    fi
    for program in cupsd lpadmin lpstat gs; do
        command -v "$program" >/dev/null || fail "$program is missing (./vorlet installs cups)"
    done
    local backend=/usr/lib/cups/backend/cups-pdf
    local ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
    [ -x "$backend" ] && [ -f "$ppd" ] ||
        fail "cups-pdf is missing (./vorlet installs printer-driver-cups-pdf)"

    mkdir -p "$state"
    stop # a server a killed run left behind
    # A short path in /tmp: a socket's path is at most 107 bytes, and the
    # filters, run as lp, must reach the spool.
    local scratch instance
    scratch=$(mktemp -d /tmp/vorlet-cups.XXXXXX)
    instance=vorlet-test-${scratch##*.}
    local conf=/etc/cups/cups-pdf-$instance.conf
    cat >"$state/cups.env" <<ENV
CUPS_SCRATCH=$scratch
CUPS_SERVER=$scratch/cups.sock
CUPS_QUEUE=$queue
CUPS_PDF_OUT=$scratch/out
CUPS_PDF_CONF=$conf
CUPS_LOG=$scratch/log/error_log
ENV
    chmod 755 "$scratch"
    mkdir -p "$scratch"/{conf/ppd,conf/ssl,spool/tmp,cache,state,log,out,pdf-spool}
    chown root:lp "$scratch/spool" "$scratch/spool/tmp" "$scratch/cache" "$scratch/state"
    chmod 0770 "$scratch/spool/tmp" "$scratch/cache"
    chmod 0710 "$scratch/spool"
    chmod 0755 "$scratch/state"

    cat >"$scratch/conf/cups-files.conf" <<CONF
ServerRoot $scratch/conf
RequestRoot $scratch/spool
TempDir $scratch/spool/tmp
CacheDir $scratch/cache
StateDir $scratch/state
AccessLog $scratch/log/access_log
ErrorLog $scratch/log/error_log
PageLog $scratch/log/page_log
Printcap $scratch/printcap
LogFileGroup root
SystemGroup root
User lp
Group lp
FileDevice No
CONF
    cat >"$scratch/conf/cupsd.conf" <<CONF
Listen $scratch/cups.sock
Browsing Off
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
LogLevel info
MaxJobs 0
PreserveJobHistory No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
    cat >"$conf" <<CONF
Out $scratch/out
AnonDirName $scratch/out
Spool $scratch/pdf-spool
Log $scratch/log
LogType 3
Grp root
Label 1
CONF

    # The pid file is ours: cupsd -f stays in the foreground, and setsid
    # with closed descriptors keeps it from holding the test's output open.
    setsid cupsd -f -c "$scratch/conf/cupsd.conf" -s "$scratch/conf/cups-files.conf" \
        </dev/null >"$scratch/log/cupsd.out" 2>&1 &
    echo $! >"$scratch/cupsd.pid"
    export CUPS_SERVER=$scratch/cups.sock
    local ready=""
    for _ in $(seq 100); do
        if lpstat -r 2>/dev/null | grep -q "is running"; then ready=1; break; fi
        kill -0 "$(cat "$scratch/cupsd.pid")" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$ready" ]; then
        local why
        why=$(tail -n 5 "$scratch/log/cupsd.out" "$scratch/log/error_log" 2>/dev/null || true)
        stop
        fail "cupsd did not start: $why"
    fi
    # lpadmin warns that PPD drivers are deprecated; its output is told only
    # when it fails.
    if ! lpadmin -p "$queue" -E -v "cups-pdf:/$instance" -P "$ppd" -o PageSize=A4 \
        >"$scratch/log/lpadmin.out" 2>&1 || ! lpadmin -d "$queue" >>"$scratch/log/lpadmin.out" 2>&1; then
        local why
        why=$(cat "$scratch/log/lpadmin.out")
        stop
        fail "cannot add the queue $queue: $why"
    fi
    echo "cups.sh: cupsd on $CUPS_SERVER, queue $queue writes into $scratch/out"
}

case "$action" in
    start) start ;;
    stop)
        # A server started through sudo is stopped through it.
        if [ "$(id -u)" -ne 0 ] && [ -f "$state/cups.env" ] && sudo -n true 2>/dev/null; then
            exec sudo -n "$0" stop "$state"
        fi
        stop
        ;;
    *) fail "start or stop, not '$action'" ;;
esac
