# The control collector on the test target's controls window: each kind
# finds its controls, top to bottom and then left to right, the disabled
# button only when asked, the combo box ex once, an edit inside a combo box,
# scroll bars after every control; an index picks one.
source "$(dirname "$0")/../harness/e2e-lib.sh"
source "$(dirname "$0")/../harness/target-lib.sh"
list() { wine "$WIN/control_list.exe" VornTargetControls "$@" | tr -d '\r' | tr '\n' ','; }

start_target "open controls"

expect_eq "$(list 1)" "BUTTON 1,BUTTON 2,BUTTON 102,BUTTON 103,BUTTON 105,BUTTON 106," "buttons"
expect_eq "$(list 1 disabled)" "BUTTON 1,BUTTON 2,BUTTON 104,BUTTON 102,BUTTON 103,BUTTON 105,BUTTON 106," \
  "buttons with the disabled one"
expect_eq "$(list 2)" \
  "LISTBOX 110,LISTBOX 111,LISTBOX 115,COMBOBOX 112,COMBOBOX 113,COMBOBOX 114,COMBOBOXEX32 116," \
  "lists: the combo box ex once"
expect_eq "$(list 0x20000)" \
  "EDIT 130,EDIT 112/1001,EDIT 113/1001,EDIT 131,EDIT 132,SYSDATETIMEPICK32 133," "edits"
expect_eq "$(list 0x100000)" "MSCTLS_TRACKBAR32 125,SCROLLBAR 126,WS_VSCROLL 132," \
  "sliders, then the memo's scroll bar"
expect_eq "$(list 0x40000)" "STATIC 140,STATIC 141,STATIC 142,MSCTLS_STATUSBAR32 124," "statics"
expect_eq "$(list 0x80000)" "MSCTLS_STATUSBAR32 124," "status bar"
expect_eq "$(list 0x78)" "TOOLBARWINDOW32 123,SYSTABCONTROL32 120,SYSTREEVIEW32 121,SYSLISTVIEW32 122," \
  "toolbar, tabs, tree and list view"
all=$(list 0x200000)
expect_contains "$all" "COMBOBOXEX32 116,COMBOBOX 116/116," "every child: the box inside the combo box ex too"
expect_contains "$all" "SYSLISTVIEW32 122,SYSHEADER32 122/0," "every child: the list view's header"
expect_contains "$all" "BUTTON 104," "every child: disabled ones too"
expect_eq "$(list 1 2)" "BUTTON 2," "index 2"
expect_eq "$(list 1 7)" "none," "index past the end"
expect_eq "$(list 0x100000 3)" "WS_VSCROLL 132," "a scroll bar by index"

wine "$WIN/target_command.exe" quit || fail "quit refused"
wait "$target"
