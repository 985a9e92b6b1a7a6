#!/usr/bin/env bash
# Copies the sample data (a folder the maker wrote), starts the loopback test server and the client headless
# with the demo's login (hero1), lets the game run a few seconds and checks that a normal run leaves the error
# and warning logs empty (every file a normal start and login read is in the sample data).
#   login_check.sh <sample data folder> <qe_client> <qe_testserver> <work folder>
set -euo pipefail
sample=$1 client=$2 server=$3 work=$4
. "$(dirname "$0")/start_server.sh"
server_pid=
trap 'kill "$server_pid" 2>/dev/null || true' EXIT
start_server "$sample" "$client" "$server" "$work"
cd "$work/data/diziv"
./qe_client --headless --login hero1 --frames 250 -r ronv -gwsip 127.0.0.1 -gwsport "$port" -lsname Demo \
  -gwsname Loopback >/dev/null
grep -q "answered kind 30" "$work/server.log" || { echo "the client did not enter the game"; exit 1; }
status=0
for log in log/ErrorLog_* log/WarningLog_*; do
  [ -e "$log" ] || continue
  if [ -s "$log" ]; then echo "$log:"; cat "$log"; status=1; fi
done
[ "$status" -eq 0 ] && echo "login ok"
exit $status
