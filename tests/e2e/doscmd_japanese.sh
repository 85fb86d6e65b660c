# DOSCMD captures Japanese output with Wine in Japanese (code page 932): the
# Windows unit test that needs that code page, run in it.
source "$(dirname "$0")/../harness/e2e-lib.sh"
cd "$WIN"
out=$(LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 wine ./vorn_unit_tests.exe --gtest_filter='ProcessFunctions.DoscmdJapaneseCodePage' 2>&1)
echo "$out"
expect_contains "$out" "[  PASSED  ] 1 test" "Japanese DOSCMD test ran and passed"
case "$out" in *SKIPPED*) fail "the test was skipped: Wine did not switch to code page 932" ;; esac
