#!/usr/bin/env bash
# Rewrites the reviewed report files in tests/fixtures/reports/ from the generators as they are now.
# Run it only when a report is meant to change, then review the difference (git diff) before
# committing it. Tests never write these files.
#
#   scripts/update-report-fixtures.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake --build "$build" --target reports_fixture_test
TOLVANE_UPDATE_REPORT_FIXTURES=1 QT_QPA_PLATFORM=offscreen \
    "$build/tests/reports/reports_fixture_test" --gtest_filter=ReportFixtures.WrittenOnlyOnRequest
# A new file needs its own test entry.
cmake "$build" >/dev/null
git status --short -- tests/fixtures/reports  # exports/ included
