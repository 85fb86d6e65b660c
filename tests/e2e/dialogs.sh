# MSGBOX and INPUT through the UI driver: button order, size and pitch,
# Esc as Cancel, the layout read back from the label, Japanese captions, a
# link opened through the http open command, the narrow numeric text of
# INPUT and its password hidden from other processes, a message box from a
# script thread, and bad input (a 10 MB message, unknown button bits).
source "$(dirname "$0")/../harness/e2e-lib.sh"
cd "$WORK"

MSG=(--class TUmsgDlg_vorn --visible)
INP=(--class TUinpBox_vorn --visible)

# The rectangle of a driver list line: left top right bottom.
rect_of() { sed 's/.*" //; s/ [a-z]*=.*//'; }

# The buttons in their fixed order whatever the bits' order, 75x25 each and
# 90 pixels apart; the client area as wide as the label needs or the row.
start_script order 'R = MSGBOX("Pick one", BTN_IGNORE OR BTN_NO OR BTN_OK OR BTN_ABORT OR BTN_YES)' 'EXITEXIT R'
listing=$(D list "${MSG[@]}") || fail "no message box"
expect_eq "$(echo "$listing" | grep ' Button ' | cut -d'"' -f2 | tr '\n' ' ')" "Yes No OK Abort Ignore " "button order"
read -r l t r b < <(echo "$listing" | grep ' Static ' | rect_of)
label_width=$((r - l))
lefts=()
while read -r left top right bottom; do
  expect_eq "$((right - left))x$((bottom - top))" 75x25 "button size"
  lefts+=("$left")
done < <(echo "$listing" | grep ' Button ' | rect_of)
for i in 1 2 3 4; do expect_eq $((lefts[i] - lefts[i - 1])) 90 "pitch of button $i"; done
client_width=$(D rect "${MSG[@]}" | sed -n 2p | cut -d' ' -f1)
needed=$((label_width + 32)); row=$((16 + 5 * 90 + 10))
[ "$needed" -gt "$row" ] || needed=$row
expect_eq "$client_width" "$needed" "client width"
D click "${MSG[@]}" --child-text Abort
script_exit; expect_eq "$EXIT" 16 "Abort pressed"

# Esc gives 2 though no Cancel is shown; buttons 0 show OK alone.
start_script esc 'R = MSGBOX("x", BTN_YES + BTN_NO)' 'EXITEXIT R'
D find "${MSG[@]}" >/dev/null || fail "no box for Esc"
sleep 0.3
D keys Esc
script_exit; expect_eq "$EXIT" 2 "Esc without Cancel"
start_script zero 'R = MSGBOX("x", 0)' 'EXITEXIT R'
expect_eq "$(D list "${MSG[@]}" | grep ' Button ' | cut -d'"' -f2 | tr '\n' ' ')" "OK " "buttons 0"
D click "${MSG[@]}" --child-text OK
script_exit; expect_eq "$EXIT" 1 "OK pressed"

# Unknown bits alone show OK; the focus argument puts the focus on No.
start_script unknown 'R = MSGBOX("x", 128 + 4096)' 'EXITEXIT R'
expect_eq "$(D list "${MSG[@]}" | grep ' Button ' | cut -d'"' -f2 | tr '\n' ' ')" "OK " "unknown button bits"
D close "${MSG[@]}"
script_exit; expect_eq "$EXIT" 2 "the close box"
start_script focus 'R = MSGBOX("x", BTN_YES + BTN_NO, , , BTN_NO)' 'EXITEXIT R'
D find "${MSG[@]}" >/dev/null
sleep 0.3
D keys Enter
script_exit; expect_eq "$EXIT" 8 "Enter on the focused No"

# OPTION DLGTITLE names the box; -1, -1 reopens where the last one closed.
start_script place 'OPTION DLGTITLE="My <#DBL>title<#DBL>"' 'MSGBOX("one", BTN_OK, 40, 30)' 'R = MSGBOX("two", BTN_OK, -1, -1)' \
  'MSGBOX("three", BTN_OK, 100000, 100000)' 'EXITEXIT R'
D find "${MSG[@]}" --title 'My "title"' >/dev/null || fail "DLGTITLE caption"
expect_eq "$(D rect "${MSG[@]}" --has-text one | head -1 | cut -d' ' -f1-2)" "40 30" "placed at x, y"
D click "${MSG[@]}" --has-text one --child-text OK
expect_eq "$(D rect "${MSG[@]}" --has-text two | head -1 | cut -d' ' -f1-2)" "40 30" "the last place reused"
D click "${MSG[@]}" --has-text two --child-text OK
read -r _ _ r b < <(D rect "${MSG[@]}" --has-text three | head -1)
[ "$r" -le 1280 ] && [ "$b" -le 1024 ] || fail "a far point is kept on the desktop: $r $b"
D click "${MSG[@]}" --child-text OK
script_exit; expect_eq "$EXIT" 1 "placement run"

# Japanese captions.
export LANG=ja_JP.UTF-8
start_script japanese 'R = MSGBOX("日本語", BTN_YES + BTN_NO + BTN_ABORT + BTN_RETRY + BTN_IGNORE)' 'EXITEXIT R'
expect_eq "$(D list "${MSG[@]}" | grep ' Button ' | cut -d'"' -f2 | tr '\n' ' ')" \
  "はい(&Y) いいえ(&N) 中止(&A) 再試行(&R) 無視(&I) " "Japanese captions"
D click "${MSG[@]}" --child-text "再試行(R)"
script_exit; expect_eq "$EXIT" 32 "Retry in Japanese"
export LANG=C

# A link opens through the http open command, here a recording command.
wine reg add 'HKCR\http\shell\open\command' /ve /d "cmd.exe /c echo %1> $(winpath opened.txt)" /f >/dev/null 2>&1
start_script link 'R = MSGBOX("Go to<#CR><#TAB>see http://example.test/a?b=1, then", BTN_OK, , , 0, 1)' \
  'EXITEXIT R'
link=$(D list "${MSG[@]}" | grep '"http://example.test/a?b=1"') || fail "no link control"
read -r ll lt lr lb < <(echo "$link" | rect_of)
read -r sl st _ _ < <(D list "${MSG[@]}" | grep ' Static -1 ' | rect_of)
[ "$lt" -gt "$st" ] || fail "the link is on the second line ($lt, label top $st)"
[ "$ll" -gt "$((sl + 20))" ] || fail "the link starts after the tab and 'see' ($ll, label left $sl)"
D mouse $(((ll + lr) / 2)) $(((lt + lb) / 2))
for _ in $(seq 50); do [ -s opened.txt ] && break; sleep 0.1; done
expect_contains "$(cat opened.txt 2>/dev/null)" "http://example.test/a?b=1" "the opened link"
D click "${MSG[@]}" --child-text OK
script_exit; expect_eq "$EXIT" 1 "link run"

# A 10 MB message is cut to 64,000 characters and "...".
start_script big 'S = "0123456789"' 'FOR I = 1 TO 20' '  S = S + S' 'NEXT' 'R = MSGBOX(S)' 'PRINT LENGTH(S)' 'EXITEXIT R'
shown=$(D text "${MSG[@]}" --child-class Static --timeout 60000) || fail "no box for the big message"
expect_eq "${#shown}" 64003 "the cut message's length"
expect_eq "${shown: -4}" "9..." "the cut message's end"
D click "${MSG[@]}" --child-text OK
script_exit; expect_eq "$EXIT" 1 "big message run"
expect_eq "$(log_lines big.log)" 10485760 "the script's own text stays whole"

# INPUT: "12" confirmed is a narrow numeric text, so 12 + 1 is 13.
start_script input 'X = INPUT("A number?", "12")' 'EXITEXIT X + 1'
D find "${INP[@]}" >/dev/null || fail "no input box"
expect_eq "$(D text "${INP[@]}" --child-class Edit)" 12 "the default text"
D click "${INP[@]}" --child-text OK
script_exit; expect_eq "$EXIT" 13 "12 + 1"

# Typed text, returned whole; Esc returns the empty text.
start_script typed 'X = INPUT("Name?")' 'PRINT "[" + X + "]"' 'X = INPUT("Again?", "kept")' 'PRINT "[" + X + "]"'
D find "${INP[@]}" >/dev/null; sleep 0.3
D keys "text:ab c"
D click "${INP[@]}" --child-text OK
D find "${INP[@]}" --has-text Again? >/dev/null; sleep 0.3
D keys Esc
script_exit; expect_eq "$EXIT" 0 "typed run"
expect_eq "$(log_lines typed.log)" "$(printf '%s\n' '[ab c]' '[]')" "typed and cancelled"

# The password edit's text cannot be read from another process; password 0
# shows it in clear.
start_script secret 'X = INPUT("Password?", "s3cret", TRUE)' 'PRINT X' 'X = INPUT("Clear?", "open", 0)' 'PRINT X'
D find "${INP[@]}" >/dev/null
expect_contains "$(D list "${INP[@]}" | grep ' Edit ')" "password=1" "the password style"
[ "$(D text "${INP[@]}" --child-class Edit)" != "s3cret" ] || fail "the password was readable"
D click "${INP[@]}" --child-text OK
expect_eq "$(D text "${INP[@]}" --has-text Clear? --child-class Edit)" open "password 0 shows the text"
D click "${INP[@]}" --child-text OK
script_exit; expect_eq "$EXIT" 0 "password run"
expect_eq "$(log_lines secret.log)" "$(printf '%s\n' s3cret open)" "both texts returned"

# A message box from a script thread opens on the main thread; the thread
# gets its result.
start_script thread 'PUBLIC R = 0' 'THREAD ASK()' 'WHILE R = 0' '  SLEEP(0.05)' 'WEND' 'EXITEXIT R' \
  'PROCEDURE ASK()' '  R = MSGBOX("from a thread", BTN_YES + BTN_NO)' 'FEND'
D click "${MSG[@]}" --child-text Yes
script_exit; expect_eq "$EXIT" 4 "thread's message box"
