#!/bin/sh
# The data files and the guide the generator wrote under Wine, byte for byte
# the same as the Linux build's.
#
#   data_same_as_linux.sh WINDOWS_BIN LINUX_BIN
# Exit 77 (skipped) when the Linux build is not there to compare with.
set -u
winbin=$1 linbin=$2
[ -f "$linbin/PILEDROP.FNT" ] || { echo "no Linux build in $linbin to compare with"; exit 77; }
fail=0
for f in PTITLE.PCX QOL20M.PCX FONTS16.PCX PILEDROP.FNT README.TXT; do
    cmp "$linbin/$f" "$winbin/$f" || { echo "FAIL: $f drawn under Wine differs from the Linux build's"; fail=1; }
done
[ "$fail" = 0 ] && echo "1 passed, 0 failed: the data files drawn under Wine are the Linux build's"
exit "$fail"
