#!/usr/bin/env bash
# The program ended from outside, as a desktop's log-out or `kill` ends it: copies the sample data (a folder the
# maker wrote), starts the loopback test server and the client headless with the demo's login (town1), sends
# the client SIGTERM (or the signal named) once it is in the game and checks that it ends by itself soon with
# exit status 0, the leave message sent, the connection closed as the server sees it and the character's
# settings file written.
#   end_signal_check.sh <sample data folder> <qe_client> <qe_testserver> <work folder> [SIGNAL]
set -euo pipefail
sample=$1 client=$2 server=$3 work=$4 sig=${5:-TERM}
. "$(dirname "$0")/start_server.sh"
server_pid=
client_pid=
stop() {
  [ -z "$client_pid" ] || kill -KILL "$client_pid" 2>/dev/null || true
  [ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true
}
trap stop EXIT
start_server "$sample" "$client" "$server" "$work"
cd "$work/data/diziv"
./qe_client --headless --login town1 --frames 30000 -r ronv -gwsip 127.0.0.1 -gwsport "$port" -lsname Demo \
  -gwsname Loopback >"$work/client.out" 2>&1 &
client_pid=$!
for _ in $(seq 600); do
  grep -q "answered kind 30" "$work/server.log" && break
  kill -0 "$client_pid" 2>/dev/null || break
  sleep 0.1
done
grep -q "answered kind 30" "$work/server.log" || { echo "the client did not enter the game"; exit 1; }
sleep 1
kill -s "$sig" "$client_pid"
ended=
for _ in $(seq 200); do
  kill -0 "$client_pid" 2>/dev/null || { ended=1; break; }
  sleep 0.1
done
[ -n "$ended" ] || { echo "the client still runs 20 s after SIG$sig"; exit 1; }
status=0
wait "$client_pid" || status=$?
client_pid=
fail=0
[ "$status" -eq 0 ] || { echo "exit status $status after SIG$sig"; cat "$work/client.out"; fail=1; }
grep -q "client 1: kind 5, 1 bytes" "$work/server.log" || { echo "no leave message"; fail=1; }
grep -q "client 1 left" "$work/server.log" || { echo "the server did not see the connection close"; fail=1; }
ls "$work/data/share/prlfile/"*.prl >/dev/null 2>&1 || { echo "no settings file written"; fail=1; }
[ "$fail" -eq 0 ] && echo "SIG$sig: ended cleanly"
exit $fail
