# The listing and text functions against regedit, started with EXEC: the
# tree's paths and the list view's columns and rows (the views sit under an
# intermediate child), the selected key's path and the status bar's text.
source "$(dirname "$0")/../harness/e2e-lib.sh"
cd "$WORK"
trap 'wine taskkill /f /im regedit.exe >/dev/null 2>&1; rm -rf "$WORK"' EXIT

# regedit opens at the key it showed last: at the root, then.
wine reg delete 'HKCU\Software\Microsoft\Windows\CurrentVersion\Applets\Regedit' /v LastKey /f >/dev/null 2>&1

list() { printf '%s\r\n' "N = GETITEM(ID, $1)" 'S = ""' "FOR X IN ALL_ITEM_LIST" '  S = S + X + "|"' "NEXT" "PRINT \"$2 \" + N + \" \" + S"; }
write_script regedit.vrn "OPTION LOGFILE=6, LOGPATH=\"$(winpath regedit.log)\"" \
  'ID = EXEC("regedit.exe")' 'PRINT "title " + STATUS(ID, ST_TITLE)' \
  "$(list ITM_TREEVIEW tree)" "$(list 'ITM_LISTVIEW, 1, -1' columns)" "$(list ITM_LISTVIEW 'root rows')" \
  'PRINT "root [" + GETSLCTLST(ID, 1) + "]"' \
  'SCKEY(ID, VK_DOWN, VK_DOWN)' 'SLEEP(1)' \
  "$(list ITM_LISTVIEW 'key rows')" 'PRINT "selected " + GETSLCTLST(ID, 1)' \
  'N = GETITEM(ID, ITM_STATUSBAR)' 'PRINT "status " + GETSTR(ID, 1, STR_STATUS) + " " + (ALL_ITEM_LIST[0] = GETSTR(ID, 1, STR_STATUS))' \
  'CTRLWIN(ID, CLOSE)'
wine "$VORN" regedit.vrn; rc=$?
expect_eq "$rc" 0 "exit code"
expected=(
  "title Registry Editor"
  'tree 7 My Computer|My Computer\HKEY_CLASSES_ROOT|My Computer\HKEY_CURRENT_USER|My Computer\HKEY_LOCAL_MACHINE|My Computer\HKEY_USERS|My Computer\HKEY_CURRENT_CONFIG|My Computer\HKEY_DYN_DATA|'
  "columns 3 Name|Type|Data|" "root rows 0 " "root [My Computer]" "key rows 1 (Default)|"
  'selected My Computer\HKEY_CURRENT_USER'
)
printed=$(log_lines regedit.log)
expect_eq "$(head -n 7 <<<"$printed")" "$(printf '%s\n' "${expected[@]}")" "printed results"
# The status bar names the computer, then the key.
status=$(sed -n 8p <<<"$printed")
[[ "$status" =~ ^status\ [^\ ]+\\HKEY_CURRENT_USER\ True$ ]] || fail "status bar: [$status]"
