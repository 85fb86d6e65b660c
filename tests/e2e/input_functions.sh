# The input functions against the test target: clicks land where the target
# logs them (the desktop's far edges included), a button a script leaves
# down is released when it ends, direct mode types into a background window
# with Shift, a character beyond U+FFFF arrives whole, GETKEYSTATE sees a
# real click once, and SCKEY empties a minimised notepad that stays so.
source "$(dirname "$0")/../harness/e2e-lib.sh"
source "$(dirname "$0")/../harness/target-lib.sh"
cd "$WORK"

# Runs a script whose PRINT lines go to NAME.log, the run's windows hidden.
run_script() {  # run_script NAME LINE...
  local name=$1; shift
  write_script "$name.vrn" "OPTION LOGFILE=6, LOGPATH=\"$(winpath "$name.log")\"" 'LOGPRINT(FALSE)' 'STOPFORM(FALSE)' "$@"
  wine "$VORN" "$name.vrn"
}

TARGET_ALSO_END=notepad.exe start_target "open controls"
hwnd=$((16#$(wait_line '^opened VornTargetControls hwnd=' | sed 's/.*hwnd=0x\([0-9A-Fa-f]*\).*/\1/')))
CURSOR='DEF_DLL GetCursorPos({LONG, LONG}): BOOL: user32'
WHERE='GetCursorPos(X, Y); PRINT X + "," + Y'

# Clicks relative to the client area, and the desktop's edges: the far
# edge is one pixel inside, anything beyond is dropped; moves are clamped.
run_script click "$CURSOR" 'X = 0; Y = 0' "ID = HNDTOID($hwnd)" 'MOUSEORG(ID, MORG_CLIENT)' \
  'BTN(LEFT, CLICK, 55, 52)' 'MOUSEORG(0)' \
  'BTN(RIGHT, CLICK, 1280, 1024)' "$WHERE" \
  'BTN(LEFT, CLICK, -1, 5)' "$WHERE" \
  'BTN(LEFT, CLICK, 1000000000, -1000000000)' "$WHERE" \
  'MMV(1000000000, -1000000000)' "$WHERE" \
  'MMV(-1000000000, 1000000000, -5)' "$WHERE"
expect_eq "$?" 0 "exit code of the clicks"
wait_line '^wm_command Button#1 code=0 BN_CLICKED' >/dev/null
expect_contains "$(log_lines "$LOG")" 'wm_lbuttondown Button#1 x=45 y=12 mk=0x0001' "the press, where it was aimed"
expect_contains "$(log_lines "$LOG")" 'wm_lbuttonup Button#1 x=45 y=12' "the release"
expect_eq "$(log_lines click.log)" "$(printf '%s\n' 1279,1023 1279,1023 1279,1023 1279,0 0,1023)" "cursor after the edge cases"

# A wait that is no number is refused as such, before anything is sent;
# codes no key has and waits far below zero end at once.
start=$(date +%s)
nan_try() { printf '%s\n' 'TRY' "  $1" 'EXCEPT' '  PRINT TRY_ERRMSG' 'ENDTRY'; }
mapfile -t tries < <(nan_try 'MMV(5, 5, N)'; nan_try 'BTN(LEFT, DOWN, 5, 5, N)'; nan_try 'KBD(VK_SHIFT, DOWN, N)')
run_script nan 'DEF_DLL acos(DOUBLE): DOUBLE: msvcrt' 'N = acos(2)' 'PRINT N = N' "${tries[@]}" \
  'KBD(0, CLICK, -1000000000)' 'KBD(-5, DOWN, 0)' 'KBD(1114112, CLICK, -1000000000)' \
  'BTN(LEFT, CLICK, -5, -5, -1000000000)' 'PRINT "done"'
expect_eq "$?" 0 "exit code with bad waits"
expect_eq "$(log_lines nan.log)" "$(printf '%s\n' False 'Definition is wrong: NAN' 'Definition is wrong: NAN' \
  'Definition is wrong: NAN' done)" "bad waits"
[ $(($(date +%s) - start)) -lt 20 ] || fail "bad waits took $(($(date +%s) - start)) s"

# Touch: Wine has no touch injection, so BTN(TOUCH) does nothing, even a
# third contact, and raises no error.
run_script touch "ID = HNDTOID($hwnd)" 'MOUSEORG(ID, MORG_CLIENT)' 'BTN(TOUCH, DOWN, 55, 52)' 'BTN(TOUCH, DOWN, 60, 52)' \
  'BTN(TOUCH, DOWN, 65, 52)' 'BTN(TOUCH, UP, 70, 52, 50)' 'BTN(TOUCH, CLICK, 55, 52, 0)' 'PRINT "touched"'
expect_eq "$?" 0 "exit code of touch"
expect_eq "$(log_lines touch.log)" "touched" "touch without touch injection"

# A left button left down is released when the script ends.
command "mark before held" >/dev/null
run_script held "ID = HNDTOID($hwnd)" 'MOUSEORG(ID, MORG_CLIENT)' 'BTN(LEFT, DOWN, 55, 52)' 'PRINT "down"'
expect_eq "$(log_lines held.log)" "down" "the held script ran"
wait_line '^mark before held' >/dev/null
after=$(log_lines "$LOG" | sed -n '/^mark before held/,$p')
# (Soon after the last click the press is a double click.)
grep -Eq '^wm_lbutton(down|dblclk) Button#1 x=45 y=12 mk=0x0001' <<<"$after" || fail "the held press: $after"
wait_line '^wm_lbuttonup Button#1 ' >/dev/null
[ "$(log_lines "$LOG" | sed -n '/^mark before held/,$p' | grep -c '^wm_lbuttonup Button#1 ')" = 1 ] ||
  fail "the held button was not released once: $(log_lines "$LOG" | tail -8)"

# A key left down is released too.
run_script shift_down 'KBD(VK_SHIFT, DOWN)' 'PRINT GETKEYSTATE(VK_SHIFT)'
run_script shift_after 'X = GETKEYSTATE(VK_SHIFT)' 'PRINT GETKEYSTATE(VK_SHIFT)'
expect_eq "$(log_lines shift_down.log) $(log_lines shift_after.log)" "True False" "Shift down, then after the run"

# Direct mode: Shift held by KBD, A and B posted to the background window's
# first edit; the front window stays in front.
command 'open titled "Input front" VornInputFront' >/dev/null || fail "no front window"
front=$((16#$(wait_line '^opened VornInputFront hwnd=' | sed 's/.*hwnd=0x\([0-9A-Fa-f]*\).*/\1/')))
run_script direct 'DEF_DLL GetForegroundWindow(): DWORD: user32' 'PRINT GetForegroundWindow()' \
  "MOUSEORG($hwnd, MORG_DIRECT)" 'KBD(VK_SHIFT, DOWN)' 'KBD(VK_A)' 'KBD(VK_SHIFT, UP)' 'KBD(VK_B)' 'KBD(12354)' 'KBD(128512)' \
  'SLEEP(0.3)' 'PRINT GetForegroundWindow()' \
  'KBD(VK_SHIFT, DOWN)' 'BTN(LEFT, CLICK, 55, 52)' 'KBD(VK_SHIFT, UP)' 'BTN(RIGHT, CLICK, 10000, 52)'
expect_eq "$(log_lines direct.log)" "$(printf '%s\n' "$front" "$front")" "the foreground window before and after"
wait_line '^wm_char Edit#130 code=0xDE00' >/dev/null
expect_eq "$(text --class VornTargetControls --child Edit)" "Abあ😀" "the background edit's text"
expect_eq "$(log_lines "$LOG" | grep -c '^wm_char Edit#130 code=0xD83D')" 1 "the character's high half, posted once"
# The click goes to the control under the point, in its own coordinates,
# with the Shift KBD holds; a point outside every control goes to the window.
# (A button takes the focus as it is pressed: under Wine that activates its
# window, so the foreground was read before.)
wait_line '^wm_rbuttonup VornTargetControls ' >/dev/null
direct_clicks=$(log_lines "$LOG" | sed -n '/^wm_char Edit#130 code=0xDE00/,$p' | grep -E '^wm_[lr]button')
expect_eq "$direct_clicks" "$(printf '%s\n' 'wm_lbuttondown Button#1 x=45 y=12 mk=0x0004' 'wm_lbuttonup Button#1 x=45 y=12 mk=0x0005' \
  'wm_rbuttondown VornTargetControls x=10000 y=52 mk=0x0000' 'wm_rbuttonup VornTargetControls x=10000 y=52 mk=0x0002')" "direct clicks"
command 'close "Input front"' >/dev/null

# A character beyond U+FFFF through the system queue: both halves arrive.
run_script emoji "MOUSEORG($hwnd, MORG_CLIENT)" 'BTN(LEFT, CLICK, 290, 142)' 'KBD(VK_END)' 'KBD(128512)' \
  'KBD(0)' 'KBD(-5)' 'KBD(1114112)' 'KBD(1114111, UP)'
expect_eq "$?" 0 "exit code of the characters"
text --class VornTargetControls --child Edit --contains "Abあ😀😀" >/dev/null ||
  fail "the character did not arrive whole: $(text --class VornTargetControls --child Edit)"
expect_eq "$(log_lines "$LOG" | grep -c '^wm_char Edit#130 code=0xD83D')" 2 "the high halves"

# GETKEYSTATE sees a real click once: the click is over (down and up) before
# the script asks, twice.
write_script keystate.vrn "OPTION LOGFILE=6, LOGPATH=\"$(winpath keystate.log)\"" 'PRINT "waiting"' \
  'FOR I = 1 TO 400' "  IF FOPEN(\"$(winpath "$WORK")\\clicked\", F_EXISTS) THEN BREAK" '  SLEEP(0.05)' 'NEXT' \
  'PRINT GETKEYSTATE(VK_LBUTTON)' 'PRINT GETKEYSTATE(VK_LBUTTON)'
wine "$VORN" keystate.vrn & run=$!
memo_text --contains waiting >/dev/null || fail "the key-state script did not start"
wid=$(xdotool search --name '^Vorn target controls$' | head -1)
xdotool windowfocus --sync "$wid"
read -r l t r b <<<"$(text --class VornTargetControls --rect)"
xdotool mousemove $((l + 650)) $((t + 500))
sleep 0.2
xdotool click 1
sleep 0.5
touch "$WORK/clicked"
wait "$run"
expect_eq "$(log_lines keystate.log)" "$(printf '%s\n' waiting True False)" "GETKEYSTATE after a real click"

# SCKEY into a minimised notepad: Ctrl+A, Delete empty it; it stays minimised.
printf 'some text\r\n' >note.txt
wine notepad.exe "$(winpath note.txt)" &
for _ in $(seq 50); do text --class Notepad --child Edit >/dev/null 2>&1 && break; sleep 0.2; done
expect_eq "$(text --class Notepad --child Edit | tr -d '\r\n')" "some text" "notepad's text before"
run_script sckey 'DEF_DLL FindWindowW(WSTRING, DWORD): DWORD: user32' 'DEF_DLL ShowWindow(DWORD, INT): BOOL: user32' \
  'DEF_DLL IsIconic(DWORD): BOOL: user32' 'H = FindWindowW("Notepad", 0)' 'ShowWindow(H, 6)' 'PRINT IsIconic(H) <> 0' \
  'SCKEY(HNDTOID(H), VK_CONTROL, A, VK_DELETE)' 'PRINT IsIconic(H) <> 0'
expect_eq "$(log_lines sckey.log)" "$(printf '%s\n' True True)" "notepad minimised before and after"
expect_eq "$(text --class Notepad --child Edit | tr -d '\r\n')" "" "notepad's text after"

# SCKEY into a hidden window: shown for the keys, hidden again.
command 'open titled "Input hidden" VornInputHidden hidden' >/dev/null || fail "no hidden window"
hidden=$((16#$(wait_line '^opened VornInputHidden hwnd=' | sed 's/.*hwnd=0x\([0-9A-Fa-f]*\).*/\1/')))
run_script sckey_hidden 'DEF_DLL IsWindowVisible(DWORD): BOOL: user32' "H = $hidden" 'PRINT IsWindowVisible(H) <> 0' \
  'SCKEY(HNDTOID(H), VK_SHIFT, Q)' 'PRINT IsWindowVisible(H) <> 0'
expect_eq "$(log_lines sckey_hidden.log)" "$(printf '%s\n' False False)" "the hidden window before and after"
wait_line '^wm_keydown VornInputHidden vk=0x51 ' >/dev/null
expect_contains "$(log_lines "$LOG")" 'wm_char VornInputHidden code=0x0051 "Q"' "Shift+Q in the hidden window"

command quit >/dev/null || fail "quit refused"
wait "$target"
