# The test-target program: opened on the command line, driven by a real
# click and real typing, told to quit through its command window; its log
# holds every step as it happens.
source "$(dirname "$0")/../harness/e2e-lib.sh"
source "$(dirname "$0")/../harness/target-lib.sh"

# The button centre on the screen, from a child's rectangle.
centre_of() {  # centre_of CLASS
  local l t r b
  read -r l t r b <<<"$(text --class VornTargetControls --child "$1" --rect)" || return 1
  echo "$(((l + r) / 2)) $(((t + b) / 2))"
}

start_target "open controls"
expect_contains "$(log_lines "$LOG")" 'opened VornTargetControls hwnd=' "the controls window opened"
log_lines "$LOG" | grep -q '^wm_notify' && fail "filling the controls was logged: $(log_lines "$LOG")"

# A real click on "&OK...": both halves at its centre, then its notification.
wid=$(xdotool search --name '^Vorn target controls$' | head -1)
[ -n "$wid" ] || fail "xdotool finds no controls window"
xdotool windowfocus --sync "$wid"
read -r x y <<<"$(centre_of Button)" || fail "no OK button"
xdotool mousemove "$x" "$y"
sleep 0.2
xdotool click 1
wait_line '^wm_command Button#1 code=0 BN_CLICKED "&OK\.\.\."' >/dev/null
expect_contains "$(log_lines "$LOG")" 'wm_lbuttondown Button#1 x=45 y=12 mk=0x0001' "the press, at the button's centre"
expect_contains "$(log_lines "$LOG")" 'wm_lbuttonup Button#1 x=45 y=12' "the release"

# Typing into the name edit: each key and character is logged, and the text
# arrives.
read -r x y <<<"$(centre_of Edit)" || fail "no edit"
xdotool mousemove "$x" "$y"
sleep 0.2
xdotool click 1
wait_line '^wm_lbuttonup Edit#130 ' >/dev/null
xdotool type --delay 50 'Hi!'
wait_line '^wm_char Edit#130 code=0x0021 "!"' >/dev/null
expect_eq "$(log_lines "$LOG" | grep '^wm_char Edit#130' | cut -d' ' -f3-)" \
  "$(printf '%s\n' 'code=0x0048 "H"' 'code=0x0069 "i"' 'code=0x0021 "!"')" "characters typed"
expect_contains "$(log_lines "$LOG")" 'wm_keydown Edit#130 vk=0x48 ' "the key of H"
expect_eq "$(text --class VornTargetControls --child Edit)" "Hi!" "the edit's text"
wait_line '^wm_command Edit#130 code=768 EN_CHANGE "Hi!"' >/dev/null

# The menu bar by keyboard: its command names the item.
xdotool key alt+s
sleep 0.3
xdotool key c
wait_line '^wm_command menu#210 "&Checked item"$' >/dev/null

# The command channel: a refused command says so; a hang keeps the other
# windows answering.
command "open nothing" 2>/dev/null; expect_eq "$?" 1 "exit code of a refused command"
wait_line '^error "open: ' >/dev/null
command "hang 1500" || fail "hang refused"
wait_line '^hang VornTargetHang ms=1500$' >/dev/null
command "mark while hung" || fail "no answer while the hang window sleeps"
wait_line '^answering VornTargetHang$' >/dev/null
expect_eq "$(log_lines "$LOG" | grep -E '^(hang|mark|answering) ')" \
  "$(printf '%s\n' 'hang VornTargetHang ms=1500' 'mark while hung' 'answering VornTargetHang')" \
  "the mark arrived during the hang"

# Two files dropped by OLE drag and drop: both names, one point.
command "open drop" || fail "no drop window"
read -r l t r b <<<"$(text --class VornTargetDrop --rect)" || fail "drop window not found"
# A click at the point first tells its client coordinates.
xdotool mousemove $((l + 60)) $((t + 70))
sleep 0.2
xdotool click 1
at=$(wait_line '^wm_lbuttonup VornTargetDrop ' | cut -d' ' -f3,4)
touch "$WORK/one.txt" "$WORK/two words.txt"
wine "$WIN/drop_files.exe" $((l + 60)) $((t + 70)) "$(winpath "$WORK/one.txt")" "$(winpath "$WORK/two words.txt")" >/dev/null ||
  fail "the drop window refused the files"
quoted() { winpath "$1" | sed 's/\\/\\\\/g'; }
line=$(wait_line '^ole_drop ')
[[ "$line" =~ ^ole_drop\ VornTargetDrop\ $at\ keys=0x0000\ (.*)$ ]] || fail "drop line: $line, not at $at"
expect_eq "${BASH_REMATCH[1]}" "\"$(quoted "$WORK/one.txt")\" \"$(quoted "$WORK/two words.txt")\"" "the dropped names"

command quit || fail "quit refused"
wait "$target"; expect_eq "$?" 0 "exit code"
expect_eq "$(log_lines "$LOG" | tail -1)" "exit code=0" "the last line"
expect_contains "$(log_lines "$LOG")" 'closed VornTargetControls "Vorn target controls"' "the window closed"
