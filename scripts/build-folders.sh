# Sourced by run.sh and test.sh: build folders under the repository that every later
# build can use. A build run as root in a clone that belongs to someone else gives the
# build folders back to the clone's owner when it ends, so that the owner's next build
# can write them; a folder that cannot be written is reported with what to do.

# The repository folder of the script that sources this file.
repo_folder() { cd "$(dirname "${BASH_SOURCE[1]}")" && pwd; }

# Stops with a hint when the build folder exists but cannot be written by this user.
check_build_folder() {
  local folder="$1"
  if [ -e "$folder" ] && { [ ! -w "$folder" ] || [ -n "$(find "$folder" ! -writable -print -quit 2>/dev/null)" ]; }; then
    echo "the build folder $folder belongs to $(stat -c %U "$folder") and cannot be written;" \
         "remove it (as that user or root: rm -rf '$folder') and build again" >&2
    exit 1
  fi
}

# As root in a clone owned by another user: the repository's build folder goes to that user.
give_build_folders_back() {
  local repo="$1"
  [ "$(id -u)" -eq 0 ] || return 0
  local owner
  owner="$(stat -c %u:%g "$repo")"
  [ "${owner%%:*}" != 0 ] || return 0
  [ -d "$repo/build" ] && chown -R "$owner" "$repo/build"
  return 0
}
