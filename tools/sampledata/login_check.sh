#!/usr/bin/env bash
# Copies the sample data (a folder the maker wrote), starts the loopback test server and the client headless
# with the demo's login (hero1), lets the game run a few seconds and checks that a normal run leaves the error
# and warning logs empty (every file a normal start and login read is in the sample data).
#   login_check.sh <sample data folder> <qe_client> <qe_testserver> <work folder>
set -euo pipefail
sample=$1 client=$2 server=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
cp -r "$sample" "$work/data"
cp "$client" "$work/data/diziv/qe_client"
"$server" --port 0 --login >"$work/server.log" 2>&1 &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true' EXIT
port=
for _ in $(seq 100); do
  port=$(sed -n 's/^listening on 127.0.0.1:\([0-9]*\)$/\1/p' "$work/server.log")
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "the test server did not start"; cat "$work/server.log"; exit 1; }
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
