#!/usr/bin/env bash
# The browser build's end-to-end test: builds the page (tools/web.sh), installs the test's pinned
# npm packages (tests/web/package-lock.json) and Debian's chromium when missing, then runs
# tests/web/web.test.js in headless Chromium. Screenshots go to out/web-shots/.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
tools/web.sh
# The browser and the test's runtime, from Debian when missing: chromium, and node (18 or newer,
# for its test runner's TAP reporter) with npm for the test's one pinned package.
need=()
command -v chromium >/dev/null || [ -n "${LIFTSHINE_CHROMIUM:-}" ] || need+=(chromium)
command -v node >/dev/null || need+=(nodejs)
command -v npm >/dev/null || need+=(npm)
if [ ${#need[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  echo "web-test: installing ${need[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
node_major=$(node -p 'process.versions.node.split(".")[0]')
if [ "$node_major" -lt 18 ]; then
  echo "web-test: node $(node --version) is too old; the test needs node 18 or newer" >&2
  exit 1
fi
(cd tests/web && { [ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund --loglevel=error; })
export LIFTSHINE_WEB_SHOTS=${LIFTSHINE_WEB_SHOTS:-$PWD/out/web-shots}
node --test --test-reporter=tap tests/web/web.test.js
echo "web-test: done in $(($(date +%s) - start)) s"
