# POFF with P_VORN_REEXEC: vorn.exe starts itself again (a new process ID)
# and the new instance continues the script with its parameters, the log
# window's lines and the log file intact; texts with commas, quotes and
# Japanese survive. Without the continue flag a command-line run just ends.
# A missing or damaged hand-over record gives a message and exit code 9,
# and an instance with a script of its own leaves a record alone.
source "$(dirname "$0")/../harness/e2e-lib.sh"
cd "$WORK"
mkdir -p "$SETTINGS_DIR"
rm -f "$SETTINGS_DIR/SV_COM_H.TMP"

no_record() {  # no_record WHAT
  if grep -aq 'EXTR_SECTION' "$SETTINGS_FILE" 2>/dev/null; then fail "$1: record left: $(cat "$SETTINGS_FILE")"; fi
}

# First pass: no INI value yet (the INI file is named after the script).
write_script "再起動,テスト.vrn" "OPTION LOGFILE=2, LOGPATH=\"$(winpath restart.log)\"" \
  'DEF_DLL GetCurrentProcessId(): DWORD: kernel32' \
  'IFB READINI("R", "PASS") = ""' \
  '  WRITEINI("R", "PASS", 1)' \
  '  PRINT "before " + GetCurrentProcessId() + " " + PARAM_STR[0] + "|" + PARAM_STR[1]' \
  '  POFF(P_VORN_REEXEC, 1)' \
  '  PRINT "not reached"' \
  'ELSE' \
  '  PRINT "after " + GetCurrentProcessId() + " " + PARAM_STR[0] + "|" + PARAM_STR[1]' \
  '  SLEEP(100000)' \
  'ENDIF'
wine "$VORN" "再起動,テスト.vrn" 'a,b "c"' '日本 語'; rc=$?
expect_eq "$rc" 0 "exit code of the first instance"
[ -f "再起動,テスト.INI" ] || fail "no INI file named after the script: $(ls)"

memo_text --contains "after" >memo.txt || fail "the script did not continue: $(cat memo.txt)"
memo=$(tr -d '\r' <memo.txt)
echo "$memo"
first=$(echo "$memo" | sed -n 's/^before \([0-9]*\) .*/\1/p')
second=$(echo "$memo" | sed -n 's/^after \([0-9]*\) .*/\1/p')
[ -n "$first" ] || fail "the memo lost the line from before the restart: $memo"
[ -n "$second" ] && [ "$first" != "$second" ] || fail "no new process: before $first, after $second"
expect_contains "$memo" "after $second a,b \"c\"|日本 語" "parameters after the restart"
no_record "while the second instance runs"
[ ! -f "$SETTINGS_DIR/SV_COM_H.TMP" ] || fail "the saved log lines were not deleted"

press_stop_button || fail "no STOP window in the second instance"
for _ in $(seq 100); do
  [ "$(log_lines restart.log 2>/dev/null | wc -l)" -ge 2 ] && break
  sleep 0.2
done
expect_eq "$(log_lines restart.log | tr '\n' '~')" \
  "before $first a,b \"c\"|日本 語~after $second a,b \"c\"|日本 語~" "log file across the restart"

# Without the continue flag a command-line run ends; nothing is handed over.
write_script end.vrn "OPTION LOGFILE=6, LOGPATH=\"$(winpath end.log)\"" \
  'PRINT "one"' 'POFF(P_VORN_REEXEC)' 'PRINT "two"'
wine "$VORN" end.vrn; rc=$?
expect_eq "$rc" 0 "exit code without continuing"
expect_eq "$(log_lines end.log)" "one" "log without continuing"
no_record "without continuing"

# A record for another instance stays where a script of its own runs.
record='[EXTR_SECTION]\r\nCOM_REFILE=1,0,0,200,100,x,Z:\\none.vrn,1\r\n'
printf "$record" >"$SETTINGS_FILE"
write_script own.vrn "OPTION LOGFILE=6, LOGPATH=\"$(winpath own.log)\"" 'PRINT "own"'
wine "$VORN" own.vrn; rc=$?
expect_eq "$rc:$(log_lines own.log)" "0:own" "a run of its own"
grep -aq 'COM_REFILE=1,0,0,200,100' "$SETTINGS_FILE" || fail "the other record went: $(cat "$SETTINGS_FILE")"

# Started with the marker: a damaged or missing record ends with a message.
for case in damaged missing damaged_ja; do
  if [ $case = missing ]; then
    printf '[SET]\r\nLogLines=2000\r\n' >"$SETTINGS_FILE"
    want="text: The restart hand-over is missing: the script cannot continue."
  else
    printf '[SET]\r\nLogLines=2000\r\n[EXTR_SECTION]\r\nCOM_REFILE=1,2,garbage\r\n' >"$SETTINGS_FILE"
    want="text: The restart hand-over is damaged: the script cannot continue."
    [ $case = damaged_ja ] && want="text: 再起動の引き継ぎ情報が壊れています。スクリプトを続行できません。"
  fi
  close_dialog_later "$WORK/dialog_$case.txt"
  if [ $case = damaged_ja ]; then
    LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 wine "$VORN" 'VORN_REBOOT_$2'; rc=$?
  else
    wine "$VORN" 'VORN_REBOOT_$2'; rc=$?
  fi
  wait_closer || fail "$case: no message box"
  expect_eq "$rc" 9 "$case: exit code"
  expect_contains "$(cat "$WORK/dialog_$case.txt")" "$want" "$case: message"
  no_record "$case"
  grep -aq 'LogLines=2000' "$SETTINGS_FILE" || fail "$case: the other settings went: $(cat "$SETTINGS_FILE")"
done

# An interactive instance (/k without another one) starts again without
# arguments; the new one takes the single-instance mutex and continues.
printf '[SET]\r\nLogLines=2000\r\n' >"$SETTINGS_FILE"
write_script inter.vrn "OPTION LOGFILE=2, LOGPATH=\"$(winpath inter.log)\"" \
  'DEF_DLL GetCurrentProcessId(): DWORD: kernel32' \
  'IFB READINI("R", "PASS") = ""' \
  '  WRITEINI("R", "PASS", 1)' \
  '  PRINT "before " + GetCurrentProcessId()' \
  '  POFF(P_VORN_REEXEC, 1)' \
  'ELSE' \
  '  PRINT "after " + GetCurrentProcessId()' \
  'ENDIF'
wine "$VORN" /k inter.vrn; rc=$?
expect_eq "$rc" 0 "exit code of the first interactive instance"
memo_text --contains "after" >memo2.txt || fail "the interactive instance did not continue: $(cat memo2.txt)"
memo=$(tr -d '\r' <memo2.txt)
first=$(echo "$memo" | sed -n 's/^before \([0-9]*\)$/\1/p')
second=$(echo "$memo" | sed -n 's/^after \([0-9]*\)$/\1/p')
[ -n "$first" ] && [ -n "$second" ] && [ "$first" != "$second" ] || fail "interactive restart: $memo"
# The new instance is the interactive one: a second plain start gives way.
wine "$VORN"; rc=$?
expect_eq "$rc" 0 "a second interactive start"
memo_text --contains "after" >/dev/null || fail "the restarted instance went away"
wine taskkill /f /im vorn.exe >/dev/null 2>&1
no_record "interactive restart"

# Without the continue flag an interactive instance restarts too; the new
# one shows the log window's lines and runs nothing.
write_script load.vrn "OPTION LOGFILE=6, LOGPATH=\"$(winpath load.log)\"" \
  'PRINT "loaded once"' 'POFF(P_VORN_REEXEC)' 'PRINT "not reached"'
wine "$VORN" /k load.vrn; rc=$?
expect_eq "$rc" 0 "exit code of the interactive instance without continuing"
memo_text --contains "loaded once" >memo3.txt || fail "no restored log lines: $(cat memo3.txt)"
sleep 1
expect_eq "$(tr -d '\r' <memo3.txt)" "loaded once" "restored lines only"
expect_eq "$(memo_text | tr -d '\r')" "loaded once" "nothing ran after the restart"
wine taskkill /f /im vorn.exe >/dev/null 2>&1
expect_eq "$(log_lines load.log)" "loaded once" "log without continuing"
no_record "interactive restart without continuing"
