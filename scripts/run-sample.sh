#!/usr/bin/env bash
# Installs what is needed, builds, and starts the program on the bundled sample catalogue.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
export LC_ALL=C.UTF-8
export ODBCSYSINI="$PWD/build/odbc"
export ODBCINI="$PWD/build/odbc/odbc.ini"
exec build/zadovidedev/zadovidedev
