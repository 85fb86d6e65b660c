# Two instances log to one file at the same time: each flush adds its own
# lines to what the other wrote, so no line is lost.
source "$(dirname "$0")/../harness/e2e-lib.sh"
DRIVER="$WIN/log_window_driver.exe"
log="$WORK/shared.log"
: >"$log"
wine "$DRIVER" --lines 400 --loglines 5000 --logfile 2 --tag first --logpath "$(winpath "$log")" >"$WORK/a.txt" &
a=$!
wine "$DRIVER" --lines 400 --loglines 5000 --logfile 2 --tag second --logpath "$(winpath "$log")" >"$WORK/b.txt" &
b=$!
for tag in first second; do
  wine "$WIN/window_text.exe" --class TUScript --child Edit --contains "$tag 400" >/dev/null ||
    fail "$tag never printed its lines"
done
# One after the other: the later flush finds the earlier one's lines in
# the file and must keep them.
for driver in 1 2; do
  wine "$WIN/dialog_closer.exe" --class TFTeisi --button STOP >/dev/null || fail "no STOP window"
  wait -n "$a" "$b" || fail "a driver ended with exit code $?"
done
for tag in first second; do
  expected=$(for i in $(seq 1 400); do echo "$tag $i"; done)
  expect_eq "$(tr -d '\r' <"$log" | grep "^$tag ")" "$expected" "lines of $tag"
done
expect_eq "$(wc -l <"$log")" 800 "line count"
