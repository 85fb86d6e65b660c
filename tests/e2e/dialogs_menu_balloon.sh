# POPUPMENU and the balloon through the UI driver: a menu at (100, 100)
# walked with keys into its submenu, Esc giving -1, malformed definitions
# refused; balloon regions for each tail, transparency read back as layered
# attributes, GETID's balloon title, and a font size of 10^6.
source "$(dirname "$0")/../harness/e2e-lib.sh"
cd "$WORK"

MSG=(--class TUmsgDlg_vorn --visible)
MENU=(--class '#32768' --visible)
BAL=(--class TFfukidsi --visible)

# File with a submenu holding Open and Save, then Exit: Down, Right, Down,
# Enter chooses Save (2); the same menu again (reused) with Esc gives -1;
# at the cursor, Up wraps to Exit (3).
start_script menu 'DIM M[3]' 'M[0] = "File"' 'M[1] = "{Open"' 'M[2] = "Save}"' 'M[3] = "Exit"' \
  'PRINT POPUPMENU(M, 100, 100)' 'MSGBOX("second")' 'PRINT POPUPMENU(M, 100, 100)' 'MSGBOX("third")' \
  'PRINT POPUPMENU(M)'
D find "${MENU[@]}" >/dev/null || fail "no popup menu"
expect_eq "$(D rect "${MENU[@]}" | head -1 | cut -d' ' -f1-2)" "100 100" "the menu's place"
sleep 0.3
D keys Down Right Down Enter
D click "${MSG[@]}" --has-text second --child-text OK
D find "${MENU[@]}" >/dev/null; sleep 0.3
D keys Esc
D click "${MSG[@]}" --has-text third --child-text OK
D find "${MENU[@]}" >/dev/null; sleep 0.3
D keys Up Enter
script_exit; expect_eq "$EXIT" 0 "exit code of the menu"
expect_eq "$(log_lines menu.log)" "$(printf '%s\n' 2 -1 3)" "menu choices"

# Malformed definitions are a parameter error, which TRY catches: a first
# item opening a submenu, more closes than levels, a 17th level.
try_menu() { printf '%s\n' 'TRY' "  R = POPUPMENU($1)" '  PRINT "built " + R' 'EXCEPT' '  PRINT TRY_ERRMSG' 'ENDTRY'; }
mapfile -t tries < <(try_menu '"{First", 0, 0'; try_menu 'C, 0, 0'; try_menu '"A}", 0, 0'; try_menu 'N, 0, 0')
start_script malformed 'DIM C[1]' 'C[0] = "A"' 'C[1] = "{B}}"' 'DIM N[16]' 'N[0] = "top"' \
  'FOR I = 1 TO 16' '  N[I] = "{x"' 'NEXT' "${tries[@]}" 'PRINT "end"'
script_exit; expect_eq "$EXIT" 0 "exit code of malformed menus"
expect_eq "$(log_lines malformed.log)" "$(printf '%s\n' 'PopupMenu: Parameter Error' 'PopupMenu: Parameter Error' \
  'PopupMenu: Parameter Error' 'PopupMenu: Parameter Error' end)" "malformed menus"

# Balloon shapes: the region holds the tail and the body, not the corner
# beside the tail; without a tail there is no region.
start_script balloon 'PRINT GETID("__GET_FUKIDASI_WIN__")' 'FUKIDASI("tail up", 100, 100, 1)' \
  'PRINT GETID("__GET_FUKIDASI_WIN__") <> -1' 'MSGBOX("one")' \
  'FUKIDASI("tail right", 100, 100, 4)' 'MSGBOX("four")' \
  'FUKIDASI("plain", 0, 0)' 'MSGBOX("plain")' \
  'FUKIDASI("see-through", 0, 0, 0, 0, "", 0, $FF0000, -1)' 'MSGBOX("key")' \
  'FUKIDASI("translucent", 0, 0, 0, 0, "", 0, 0, 100)' 'MSGBOX("alpha")' \
  'FUKIDASI("")' 'MSGBOX("hidden")' \
  'FUKIDASI("huge", 0, 0, 0, 1000000)' 'MSGBOX("huge")'
size_of_balloon() {  # sets W, H, T from the label's size
  read -r l t r b < <(D list "${BAL[@]}" --has-text "$1" | grep ' Static ' | sed 's/.*" //')
  W=$((r - l + 20)); H=$((b - t + 20)); T=$((H / 3))
}
D find "${MSG[@]}" --has-text one >/dev/null
size_of_balloon "tail up"
expect_eq "$(D region "${BAL[@]}" $((T + 2)),5 $((T + 9)),2 2,2 $((W - 3)),$((H - 3)) 5,12)" "1 0 0 1 1" "tail up"
expect_eq "$(D rect "${BAL[@]}" | head -1)" "100 100 $((100 + W)) $((100 + H))" "the balloon's window"
expect_eq "$(( 16#$(D style "${BAL[@]}" | cut -d' ' -f2) & 8 ))" 8 "topmost"
[ "$(D owner "${BAL[@]}")" != none ] || fail "the balloon is owned by the program"
D click "${MSG[@]}" --has-text one --child-text OK
D find "${MSG[@]}" --has-text four >/dev/null
size_of_balloon "tail right"
expect_eq "$(D region "${BAL[@]}" $((W - 5)),$((T + 2)) $((W - 2)),$((H - 3)) 3,3 $((W - 12)),$((H - 3)))" "1 0 1 1" \
  "tail right"
D click "${MSG[@]}" --has-text four --child-text OK
D find "${MSG[@]}" --has-text plain >/dev/null
expect_eq "$(D region "${BAL[@]}" 1,1)" none "no region without a tail"
D click "${MSG[@]}" --has-text plain --child-text OK
D find "${MSG[@]}" --has-text key >/dev/null
expect_eq "$(D layered "${BAL[@]}" | tail -1)" "FFFFFE 0 1" "the colour key one below the background"
D click "${MSG[@]}" --has-text key --child-text OK
D find "${MSG[@]}" --has-text alpha >/dev/null
expect_eq "$(D layered "${BAL[@]}" | tail -1)" "000000 155 2" "opacity 255 - 100"
D click "${MSG[@]}" --has-text alpha --child-text OK
D find "${MSG[@]}" --has-text hidden >/dev/null
D gone "${BAL[@]}" --timeout 2000 || fail "an empty message hides the balloon"
D click "${MSG[@]}" --has-text hidden --child-text OK
D find "${MSG[@]}" --has-text huge --timeout 60000 >/dev/null || fail "no box after the huge balloon"
D find "${BAL[@]}" >/dev/null || fail "the huge balloon"
D click "${MSG[@]}" --has-text huge --child-text OK
script_exit; expect_eq "$EXIT" 0 "exit code of the balloons"
expect_eq "$(log_lines balloon.log)" "$(printf '%s\n' -1 True)" "GETID's balloon title"

# OPTION FIXBALLOON: a tool window of the desktop, owned by none of ours; a
# thread's balloon is its own, and goes when its thread ends while the run
# goes on.
start_script fixed 'OPTION FIXBALLOON' 'FUKIDASI("fixed")' 'PUBLIC T = 0' 'PUBLIC DONE = 0' 'THREAD OTHER()' \
  'WHILE T = 0' '  SLEEP(0.05)' 'WEND' 'PRINT T <> GETID("__GET_FUKIDASI_WIN__")' 'MSGBOX("fixed")' 'DONE = 1' \
  'MSGBOX("thread ended")' \
  'PROCEDURE OTHER()' '  FUKIDASI("thread", 300, 300)' '  T = GETID("__GET_FUKIDASI_WIN__")' \
  '  WHILE DONE = 0' '    SLEEP(0.05)' '  WEND' 'FEND'
D find "${MSG[@]}" --has-text fixed >/dev/null || fail "no box in the FIXBALLOON run"
expect_eq "$(( 16#$(D style "${BAL[@]}" --has-text fixed | cut -d' ' -f2) & 0x80 ))" $((0x80)) "tool-window style"
expect_eq "$(D owner "${BAL[@]}" --has-text fixed)" none "no owner"
D find "${BAL[@]}" --has-text thread >/dev/null || fail "the thread's balloon"
D click "${MSG[@]}" --has-text fixed --child-text OK
D find "${MSG[@]}" --has-text "thread ended" >/dev/null || fail "no box after the thread"
D gone "${BAL[@]}" --has-text thread >/dev/null || fail "the ended thread's balloon stayed"
D find "${BAL[@]}" --has-text fixed >/dev/null || fail "the main script's balloon went with the thread's"
D click "${MSG[@]}" --has-text "thread ended" --child-text OK
script_exit; expect_eq "$EXIT" 0 "exit code of FIXBALLOON"
expect_eq "$(log_lines fixed.log)" True "two balloons, two windows"
