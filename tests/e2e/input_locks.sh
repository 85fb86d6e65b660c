# The input lock, script hot keys and the cursor shape in vorn.exe, with
# xdotool as the user at the keyboard and mouse and the test target as the
# program that receives (or does not receive) the input.
source "$(dirname "$0")/../harness/e2e-lib.sh"
source "$(dirname "$0")/../harness/target-lib.sh"
cd "$WORK"

centre_of() {  # centre_of CLASS CHILD
  local l t r b
  read -r l t r b <<<"$(text --class "$1" --child "$2" --rect)" || return 1
  echo "$(((l + r) / 2)) $(((t + b) / 2))"
}
# The script waits for a file the test makes: its next step may run. Each
# name is used once.
signal() { touch "$WORK/$1"; }
WAIT_PROC=('PROCEDURE WAITFOR(NAME)' '  FOR I = 1 TO 600'
  "    IF FOPEN(\"$(winpath "$WORK")\\\" + NAME, F_EXISTS) THEN BREAK" '    SLEEP(0.05)' '  NEXT' 'FEND')

TARGET_ALSO_END=vorn.exe start_target "open controls"
wid=$(xdotool search --name '^Vorn target controls$' | head -1)
[ -n "$wid" ] || fail "xdotool finds no controls window"
xdotool windowfocus --sync "$wid"
read -r x y <<<"$(centre_of VornTargetControls Edit)" || fail "no edit"
xdotool mousemove "$x" "$y"; sleep 0.2; xdotool click 1
wait_line '^wm_lbuttonup Edit#130 ' >/dev/null

# LOCKHARDEX over every window: the user's keys are swallowed, the script's
# own (marked with dwExtraInfo 1) pass, and Ctrl+Alt+Delete lifts the lock.
write_script lock.vrn 'DEF_DLL keybd_event(BYTE, BYTE, DWORD, DWORD): user32' \
  'LOCKHARDEX(0, 0)' 'PRINT "locked"' 'WAITFOR("typed")' \
  'keybd_event(75, 0, 0, 1)' 'keybd_event(75, 0, 2, 1)' 'PRINT "sent"' \
  'WAITFOR("released")' 'PRINT "end"' "${WAIT_PROC[@]}"
wine "$VORN" lock.vrn & run=$!
memo_text --contains locked >/dev/null || fail "the lock script did not start"
xdotool windowfocus --sync "$wid"
sleep 0.3
xdotool type --delay 50 'ab'
sleep 0.5
signal typed
memo_text --contains sent >/dev/null || fail "the script sent nothing"
wait_line '^wm_char Edit#130 code=0x006B "k"|^wm_char Edit#130 code=0x006b "k"' >/dev/null
xdotool key ctrl+alt+Delete
sleep 0.3
xdotool type --delay 50 'z'
wait_line '^wm_char Edit#130 code=0x007A "z"|^wm_char Edit#130 code=0x007a "z"' >/dev/null
signal released
wait "$run"; expect_eq "$?" 0 "exit code of the lock script"
expect_eq "$(log_lines "$LOG" | grep '^wm_char Edit#130' | cut -d' ' -f4)" "$(printf '%s\n' '"k"' '"z"')" \
  "the characters that arrived: the script's k and z after the release, never a or b"

# A script that fails while the lock is on: its error box must be
# answerable, so the user's input arrives again while it shows.
write_script failing.vrn 'LOCKHARDEX(0, 0)' 'PRINT "locked"' 'DIM A[2]' 'A[5] = 1'
wine "$VORN" failing.vrn & run=$!
text --class TUmsgDlg_vorn --timeout 20000 >/dev/null || fail "no error box"
read -r x y <<<"$(centre_of VornTargetControls Button)" || fail "no OK button"
xdotool mousemove "$x" "$y"; sleep 0.2; xdotool click 1
wait_line '^wm_lbuttondown Button#1 ' 50 >/dev/null
wine "$WIN/dialog_closer.exe" --class TUmsgDlg_vorn >/dev/null || fail "the error box did not close"
wait "$run"; expect_eq "$?" 9 "exit code of the failing script"
# The edit takes the keys again.
read -r x y <<<"$(centre_of VornTargetControls Edit)" || fail "no edit"
xdotool windowfocus --sync "$wid"
xdotool mousemove "$x" "$y"; sleep 0.2; xdotool click 1
wait_line '^wm_command Edit#130 code=256 EN_SETFOCUS "kz"' >/dev/null

# LOCKHARDEX on one window, mouse only: a click on it is swallowed while the
# keyboard stays free; the script's LOCKHARDEX() releases it.
write_script window.vrn 'DEF_DLL FindWindowW(WSTRING, WSTRING): DWORD: user32' \
  'ID = HNDTOID(FindWindowW("VornTargetControls", "Vorn target controls"))' \
  'LOCKHARDEX(ID, LOCK_MOUSE)' 'PRINT "locked " + ID' 'WAITFOR("clicked")' 'LOCKHARDEX()' 'PRINT "free"' \
  'WAITFOR("done")' "${WAIT_PROC[@]}"
wine "$VORN" window.vrn & run=$!
memo_text --contains locked >/dev/null || fail "the window lock script did not start"
expect_contains "$(memo_text)" "locked 1" "the target's ID"
xdotool windowfocus --sync "$wid"
read -r x y <<<"$(centre_of VornTargetControls Button)" || fail "no OK button"
clicks() { log_lines "$LOG" | grep -c '^wm_lbuttondown Button#1 '; }
before=$(clicks)
xdotool mousemove "$x" "$y"; sleep 0.2; xdotool click 1
xdotool type --delay 50 'q'
wait_line '^wm_char Edit#130 code=0x0071 "q"' >/dev/null
expect_eq "$(clicks)" "$before" "clicks that reached the locked window"
signal clicked
memo_text --contains free >/dev/null || fail "the lock was not released"
xdotool click 1
for _ in $(seq 50); do [ "$(clicks)" -gt "$before" ] && break; sleep 0.1; done
[ "$(clicks)" -gt "$before" ] || fail "the click after the release did not arrive"
signal done
wait "$run"; expect_eq "$?" 0 "exit code of the window lock script"

# SETHOTKEY: the handler runs on the key (while the main body sleeps), with
# HOTKEY_VK and HOTKEY_MOD.
write_script hotkey.vrn 'PUBLIC DONE = FALSE' 'PRINT "set " + SETHOTKEY(81, 3, "onKey")' \
  'FOR N = 1 TO 400' '  IF DONE THEN BREAK' '  SLEEP(0.05)' 'NEXT' 'PRINT "end " + DONE' 'WAITFOR("keyed")' \
  'PROCEDURE ONKEY()' '  PRINT "hotkey " + HOTKEY_VK + " " + HOTKEY_MOD' '  DONE = TRUE' 'FEND' "${WAIT_PROC[@]}"
wine "$VORN" hotkey.vrn & run=$!
memo_text --contains "set True" >/dev/null || fail "SETHOTKEY did not register: $(memo_text)"
xdotool windowfocus --sync "$wid"
sleep 0.3
xdotool key ctrl+alt+q
memo_text --contains "end True" >/dev/null || fail "the handler did not run: $(memo_text)"
expect_contains "$(memo_text)" "hotkey 81 3" "the handler's locals"
signal keyed
wait "$run"; expect_eq "$?" 0 "exit code of the hot-key script"

# MUSCUR over the program's own log window: the memo shows the I-beam (6).
write_script cursor.vrn 'PRINT "ready"' 'WAITFOR("moved")' 'PRINT "cursor " + MUSCUR()' 'WAITFOR("read")' \
  "${WAIT_PROC[@]}"
wine "$VORN" cursor.vrn & run=$!
memo_text --contains ready >/dev/null || fail "the cursor script did not start"
read -r x y <<<"$(centre_of TUScript Edit)" || fail "no log memo"
xdotool mousemove "$x" "$y"; sleep 0.3; xdotool mousemove $((x + 1)) "$y"; sleep 0.3
signal moved
memo_text --contains "cursor " >/dev/null || fail "MUSCUR gave nothing"
expect_contains "$(memo_text)" "cursor 6" "MUSCUR over the memo"
signal read
wait "$run"; expect_eq "$?" 0 "exit code of the cursor script"
