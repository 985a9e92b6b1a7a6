# Sourced by the checks that run the client against the loopback test server on a fresh copy of the sample
# data: start_server <sample data folder> <qe_client> <qe_testserver> <work folder> makes the work folder anew,
# copies the sample data into <work>/data with the client in its program folder, starts the server on a free
# port (its log in <work>/server.log) and sets $port and $server_pid.
start_server() {
  local sample=$1 client=$2 server=$3 work=$4
  rm -rf "$work"
  mkdir -p "$work"
  # Hard links where the file system allows: the client writes a file anew and renames it over the old,
  # so the sample folder stays as the maker wrote it, and four checks do not hold four copies on disk.
  cp -rl "$sample" "$work/data" 2>/dev/null || { rm -rf "$work/data"; cp -r "$sample" "$work/data"; }
  ln "$client" "$work/data/diziv/qe_client" 2>/dev/null || cp "$client" "$work/data/diziv/qe_client"
  # The log exists before the server's process opens it: the loop below may read it first.
  : >"$work/server.log"
  "$server" --port 0 --login >>"$work/server.log" 2>&1 &
  server_pid=$!
  port=
  for _ in $(seq 100); do
    port=$(sed -n 's/^listening on 127.0.0.1:\([0-9]*\)$/\1/p' "$work/server.log")
    [ -n "$port" ] && return 0
    sleep 0.1
  done
  echo "the test server did not start"
  cat "$work/server.log"
  return 1
}
