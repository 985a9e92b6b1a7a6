#!/usr/bin/env bash
# Copies the sample data (a folder the maker wrote), starts the client on it headless for a few ticks and
# checks that the start-up passed: the exit status is 0, a frame was written and the error log is empty.
#   startup_check.sh <sample data folder> <qe_client> <work folder>
set -euo pipefail
sample=$1 client=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
# Hard links where the file system allows: the client writes a file anew and renames it over the old,
# so the sample folder stays as the maker wrote it, and four checks do not hold four copies on disk.
cp -rl "$sample" "$work/data" 2>/dev/null || { rm -rf "$work/data"; cp -r "$sample" "$work/data"; }
ln "$client" "$work/data/diziv/qe_client" 2>/dev/null || cp "$client" "$work/data/diziv/qe_client"
cd "$work/data/diziv"
./qe_client --headless --frames 30 --screenshot "$work/frame.png" -r ronv -gwsip 127.0.0.1 -gwsport 7000 \
  -lsname Demo -gwsname Loopback >/dev/null
test -s "$work/frame.png" || { echo "no frame written"; exit 1; }
errors=$(cat log/ErrorLog_* 2>/dev/null | wc -c)
if [ "$errors" -ne 0 ]; then echo "error log:"; cat log/ErrorLog_*; exit 1; fi
# Without the launcher's token the start-up stops with exit status 1.
status=0
./qe_client --headless -gwsip 127.0.0.1 -gwsport 7000 >/dev/null 2>&1 || status=$?
test "$status" -eq 1 || { echo "start-up without the token ended with $status"; exit 1; }
# Without the martial skills' attribute table the start-up stops with status 1 and names the file.
rm -f log/ErrorLog_*
mv ../share/dat/KFAtr.dat ../share/dat/KFAtr.dat.off
status=0
./qe_client --headless --frames 5 -r ronv -gwsip 127.0.0.1 -gwsport 7000 -lsname Demo -gwsname Loopback \
  >/dev/null 2>&1 || status=$?
mv ../share/dat/KFAtr.dat.off ../share/dat/KFAtr.dat
test "$status" -eq 1 || { echo "start-up without KFAtr.dat ended with $status"; exit 1; }
grep -q "KFAtr.dat" log/ErrorLog_* || { echo "the error log does not name KFAtr.dat"; exit 1; }
echo "start-up ok"
