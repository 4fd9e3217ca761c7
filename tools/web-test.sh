#!/usr/bin/env bash
# The browser build's end-to-end test: builds the page (tools/web.sh), installs the test's pinned
# npm packages (tests/web/package-lock.json) and Debian's chromium when missing, then runs
# tests/web/web.test.js in headless Chromium. Screenshots go to out/web-shots/.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
tools/web.sh
if ! command -v chromium >/dev/null && [ -z "${LIFTSHINE_CHROMIUM:-}" ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  echo "web-test: installing chromium"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends chromium
fi
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "web-test: node and npm are needed (Debian: nodejs npm)" >&2
  exit 1
fi
(cd tests/web && { [ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund --loglevel=error; })
export LIFTSHINE_WEB_SHOTS=${LIFTSHINE_WEB_SHOTS:-$PWD/out/web-shots}
node --test --test-reporter=tap tests/web/web.test.js
echo "web-test: done in $(($(date +%s) - start)) s"
