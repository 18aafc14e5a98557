# Shared by the end-to-end scripts (source it): a private work folder
# $work, removed at exit, and fail, which says why and ends the test.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "e2e: $*" >&2
  exit 1
}
