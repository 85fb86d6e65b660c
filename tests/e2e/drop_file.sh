# DROPFILE in a run of vorn.exe against the test target's OLE drop target:
# files at the client centre and at given points (also from a script
# thread), names trimmed, nothing for a point beyond the client or a window
# that is gone, and a catchable "DropFile:" error for a missing file, a
# missing folder or no file at all; a hidden window takes nothing and
# raises nothing; the mouse cursor ends where it was.
source "$(dirname "$0")/../harness/e2e-lib.sh"
source "$(dirname "$0")/../harness/target-lib.sh"
cd "$WORK"

start_target "open drop ole" 'open titled "Hidden one" VornHiddenOne hidden'
hwnd=$(log_lines "$LOG" | sed -n 's/^opened VornTargetDrop hwnd=0x\([0-9A-Fa-f]*\) .*/\1/p')
hidden=$(log_lines "$LOG" | sed -n 's/^opened VornHiddenOne hwnd=0x\([0-9A-Fa-f]*\) .*/\1/p')
[ -n "$hwnd" ] && [ -n "$hidden" ] || fail "no drop or hidden window: $(log_lines "$LOG")"
# Frame and client differ by the same border on the right and at the
# bottom: the drop's origin is that far inside the client.
read -r l t r b <<<"$(wine "$WIN/window_text.exe" --class VornTargetDrop --rect)" || fail "no drop window rectangle"
f=$(( (r - l - 400) / 2 ))

mkdir files
touch files/one.txt "files/two words.txt"
folder=$(winpath files)
write_script drop.vrn "OPTION LOGFILE=6, LOGPATH=\"$(winpath drop.log)\"" \
  "PUBLIC id = HNDTOID($((16#$hwnd)))" \
  "PUBLIC folder = \"$folder\"" \
  'PUBLIC done = FALSE' \
  'DROPFILE(id, folder, "one.txt", "  two words.txt ", "")' \
  'DROPFILE(id, 10, 20, folder, "one.txt")' \
  'x = 10' \
  'DROPFILE(id, x + 5, x * 2, folder, "two words.txt")' \
  'DROPFILE(id, 401, 20, folder, "one.txt")' \
  'DROPFILE(id, 10, 301, folder, "one.txt")' \
  'DROPFILE(9999, folder, "one.txt")' \
  "DROPFILE(HNDTOID($((16#$hidden))), folder, \"missing.txt\")" \
  'TRY' '  DROPFILE(id, folder, "missing.txt")' '  PRINT "no error"' 'EXCEPT' '  PRINT TRY_ERRMSG' 'ENDTRY' \
  'TRY' '  DROPFILE(id, folder + "\\nothing here", "one.txt")' '  PRINT "no error"' 'EXCEPT' '  PRINT TRY_ERRMSG' 'ENDTRY' \
  'TRY' '  DROPFILE(id, folder, " ")' '  PRINT "no error"' 'EXCEPT' '  PRINT TRY_ERRMSG' 'ENDTRY' \
  'THREAD FROMTHREAD()' \
  'FOR i = 1 TO 500' '  IF done THEN BREAK' '  SLEEP(0.01)' 'NEXT' \
  'PRINT "done " + done' \
  'PROCEDURE FROMTHREAD()' '  DROPFILE(id, 30, 40, folder, "one.txt")' '  done = TRUE' 'FEND'
xdotool mousemove 7 9
timeout 120 wine "$VORN" drop.vrn; rc=$?
expect_eq "$(xdotool getmouselocation | cut -d' ' -f1,2)" "x:7 y:9" "the cursor put back"
expect_eq "$rc" 0 "exit code"
printed=$(log_lines drop.log)
expect_eq "$(echo "$printed" | grep -c '^DropFile:')" 3 "three catchable errors: $printed"
expect_eq "$(echo "$printed" | tail -1)" "done True" "the thread's drop returned"

quoted() { winpath "$1" | sed 's/\\/\\\\/g'; }
one="\"$(quoted files/one.txt)\""
two="\"$(quoted "files/two words.txt")\""
expect_eq "$(log_lines "$LOG" | grep '^ole_drop ')" "$(printf '%s\n' \
  "ole_drop VornTargetDrop x=$((200 + f)) y=$((150 + f)) keys=0x0000 $one $two" \
  "ole_drop VornTargetDrop x=$((10 + f)) y=$((20 + f)) keys=0x0000 $one" \
  "ole_drop VornTargetDrop x=$((15 + f)) y=$((20 + f)) keys=0x0000 $two" \
  "ole_drop VornTargetDrop x=$((30 + f)) y=$((40 + f)) keys=0x0000 $one")" "the drops"

wine "$WIN/target_command.exe" quit || fail "quit refused"
wait "$target"
