// Small shared-memory objects of a session, one per tag (the data that the
// libraries keep for every program of the session: XSHARE's server window,
// status and value, HUETAB's registered window). Each is a file of the
// session's own folder NAME.shared/ beside its socket, 0600, mapped shared
// by every process of the session that asks for it, and zero when it is
// first made. The host empties that folder when it starts and removes it
// when it ends, so a session starts with fresh data. A session without a
// link gets private zeroed memory of its own instead.
#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace win::bridge {

class SharedSegments {
 public:
  SharedSegments() = default;
  ~SharedSegments();
  SharedSegments(const SharedSegments&) = delete;
  SharedSegments& operator=(const SharedSegments&) = delete;

  // size zeroed bytes shared under tag in the session named sessionName
  // (empty: private to this process); the same address for every call with
  // that tag. nullptr when the file cannot be made or mapped, or when an
  // earlier call mapped the tag smaller.
  void* Map(const std::string& sessionName, const std::string& tag, std::size_t size);

 private:
  struct Mapping {
    void* address = nullptr;
    std::size_t size = 0;
  };
  std::map<std::string, Mapping> mappings_;
};

// Makes the folder empty (creating it 0700); false with a reason.
bool ResetSharedSegmentFolder(const std::string& folder, std::string& error);

}  // namespace win::bridge
