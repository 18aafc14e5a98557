// XSHARE and HUETAB's forwarder across the processes of one session hosted
// by this test: the messages each export sends, as a recording stand-in in
// another process sees them; the answers of the real XSHARESET.EXE; two
// client processes sharing one status and value; a window registered by
// one process receiving another's requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "huetab/huetab.h"
#include "platform/session/messages.h"
#include "platform/session/window_system.h"
#include "platform/user/message_buffer.h"
#include "platform/user/message_loop.h"
#include "platform/user/session.h"
#include "platform/user/window.h"
#include "tests/common/hosted_session_fixture.h"
#include "tests/common/process_runner.h"
#include "xshare/shared_data.h"
#include "xshare/xshare.h"

namespace bridge_test {
namespace {

// A newline at the end adds no empty last line, and empty text gives an empty list.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The exports take buffers and names as numbers. The cast compiles only while XSHARE_LONG is wide
// enough to hold a pointer.
XSHARE_LONG Address(const void* p) { return reinterpret_cast<XSHARE_LONG>(p); }

// This process hosts the session and is also a client of it: the tests call the exports here,
// while the recorder or the server runs as a peer process.
class XshareSessionTest : public HostedSessionFixture {
 protected:
  void SetUp() override {
    HostedSessionFixture::SetUp();
    // The base class comes first because work_ is its directory, and the variable has to be set
    // before a server starts, since the server picks its file folder then.
    setenv("XDG_DATA_HOME", (work_ / "data").c_str(), 1);
    record_ = work_ / "record.txt";
  }
  void TearDown() override {
    HostedSessionFixture::TearDown();
    unsetenv("XDG_DATA_HOME");
  }

  // The peer's window is first titled "recorder" and becomes "recording" only after M_CFUNCINIT.
  // Asking for the second title means that HUETAB already knows the window.
  win::HWND StartRecorder() {
    return StartPeer({RECORDING_PEER_PATH, name_, record_.string()}, "XShareRecorder", "recording");
  }
  win::HWND StartServer() { return StartPeer({SERVER_PATH}, XSHARE_SERVER_CLASS); }

  // What the recorder saw since the last call.
  std::vector<std::string> Recorded() {
    // The peer writes and closes the file within its window procedure, so the lines of a sent
    // message are there once the export returns. It opens the file anew for each line, so removing
    // it simply starts a fresh record.
    std::vector<std::string> lines = Lines(ReadText(record_));
    std::filesystem::remove(record_);
    return lines;
  }

  // A program of the session run to its end while the host serves it.
  Finished RunClient(std::vector<std::string> argv) {
    // The client's requests need the host, so this process has to keep pumping while it waits; a
    // plain Wait would leave the client without answers. The final Wait only collects the result
    // of a process that has ended.
    Process client(argv, work_);
    Until([&] { return client.Ended(); }, [&] { session_->PumpUntilIdle(); }, std::chrono::seconds(20));
    return client.Wait(std::chrono::milliseconds(0));
  }

  std::filesystem::path record_;
};

// With no window registered, each export has to return 0 by itself. The status 7 and value 70 set
// below would show through in any export that returned the shared answer instead.
TEST_F(XshareSessionTest, BeforeInitAndAfterInitZeroNothingIsSent) {
  ASSERT_NE(StartRecorder(), 0) << peers_.back()->Errors();
  EXPECT_EQ(XSHARE_STS_CHK(), 0);
  EXPECT_EQ(XSHARE_INIT(0), 0);
  char buffer[4] = {};
  const std::vector<std::pair<const char*, std::function<long()>>> requests = {
      {"INFO", [] { return XSHARE_INFO(1, 2); }},
      {"ALLOC", [] { return XSHARE_ALLOC(1, 2); }},
      {"FREE", [] { return XSHARE_FREE(1); }},
      {"ALL_FREE", [] { return XSHARE_ALL_FREE(); }},
      {"STS_CHK", [] { return XSHARE_STS_CHK(); }},
      {"BUSY_CHK", [] { return XSHARE_BUSY_CHK(); }},
      {"LOCK", [] { return XSHARE_LOCK(1); }},
      {"UNLOCK", [] { return XSHARE_UNLOCK(1); }},
      {"READ", [&] { return XSHARE_READ(1, Address(buffer), 0, 4); }},
      {"WRITE", [&] { return XSHARE_WRITE(1, Address(buffer), 0, 4); }},
      {"SIZE", [] { return XSHARE_SIZE(1); }},
      {"HANDLE", [] { return XSHARE_HANDLE(1); }},
      {"MEMSET", [] { return XSHARE_MEMSET(1, 2); }},
      {"GETFILE", [] { return XSHARE_GETFILE(1, Address("f")); }},
      {"PUTFILE", [] { return XSHARE_PUTFILE(1, Address("f")); }},
      {"GET", [] { return XSHARE_GET(2); }},
  };
  XSHARE_GSTS_SET(7, 70);  // what a server would have left
  for (const auto& [name, request] : requests) EXPECT_EQ(request(), 0) << name;
  // The recorder is running all the while, so an empty record means that no request reached it.
  EXPECT_TRUE(Recorded().empty());
}

TEST_F(XshareSessionTest, EachExportSendsItsMessagesInOrder) {
  const win::HWND recorder = StartRecorder();
  ASSERT_NE(recorder, 0) << peers_.back()->Errors();
  // The recorder answers with the message number less 1024 as status, so INIT, message 1125, gives
  // 101. Its value is wParam * 1000 plus lParam, or plus the length for a buffer.
  ASSERT_EQ(XSHARE_INIT(recorder), 101);
  EXPECT_EQ(Recorded(), std::vector<std::string>{"1125 0 0"});
  std::uint8_t out[3] = {1, 2, 0xFF};
  std::uint8_t in[4] = {9, 9, 9, 9};
  struct Case {
    const char* what;
    // The expected result tells which half of the answer an export returns. LOCK(6) leaves status
    // 108 and value 6000 and returns the value; UNLOCK(6) leaves 109 and 6000 and returns the
    // status.
    std::function<long()> call;
    long result;
    std::vector<std::string> messages;
  };
  // A transfer takes three messages, and its result comes from the last: writing 3 bytes to block
  // 5 gives 5 * 1000 + 3 = 5003. READ has to stay the last case, because the checks after the loop
  // rely on the answer it leaves.
  const std::vector<Case> cases = {
      {"INFO", [] { return XSHARE_INFO(3, 70000); }, 102, {"1126 3 70000"}},
      {"ALLOC", [] { return XSHARE_ALLOC(2, 512); }, 103, {"1127 2 512"}},
      {"GET is ALLOC with 0", [] { return XSHARE_GET(512); }, 103, {"1127 0 512"}},
      {"FREE", [] { return XSHARE_FREE(4); }, 104, {"1128 4 0"}},
      {"ALL_FREE", [] { return XSHARE_ALL_FREE(); }, 105, {"1129 0 0"}},
      {"STS_CHK", [] { return XSHARE_STS_CHK(); }, 106, {"1130 0 0"}},
      {"LOCK returns the value", [] { return XSHARE_LOCK(6); }, 6000, {"1132 6 0"}},
      {"UNLOCK returns the status", [] { return XSHARE_UNLOCK(6); }, 109, {"1133 6 0"}},
      {"HANDLE", [] { return XSHARE_HANDLE(8); }, 117, {"1141 8 0"}},
      {"MEMSET sends the low 8 bits", [] { return XSHARE_MEMSET(2, 0x1FF); }, 118, {"1142 2 255"}},
      {"GETFILE", [] { return XSHARE_GETFILE(2, Address("in.bin")); }, 119, {"1143 2 text in.bin"}},
      {"PUTFILE", [] { return XSHARE_PUTFILE(2, Address("out.bin")); }, 120, {"1144 2 text out.bin"}},
      {"WRITE: offset, count, then the bytes",
       [&] { return XSHARE_WRITE(5, Address(out), 100, 3); },
       5003,
       {"1138 0 100", "1139 0 3", "1140 5 bytes 0102ff"}},
      {"READ: offset, count, then the buffer",
       [&] { return XSHARE_READ(7, Address(in), 200, 4); },
       7004,
       {"1135 0 200", "1136 0 4", "1137 7 bytes 09090909"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.call(), c.result);
    EXPECT_EQ(Recorded(), c.messages);
  }
  // The peer filled its copy of the buffer after recording it, so the record shows the nines that
  // went out and this array the bytes that came back.
  EXPECT_EQ(std::vector<int>(in, in + 4), (std::vector<int>{0xA0, 0xA1, 0xA2, 0xA3})) << "the read's bytes came back";
  // Unanswered requests return what the last answer left.
  EXPECT_EQ(XSHARE_BUSY_CHK(), 113);
  // Status 113 and value 7004 are still those of the READ case, 1137 - 1024 and 7 * 1000 + 4. The
  // recorder noted both requests but set no answer for them.
  EXPECT_EQ(XSHARE_SIZE(3), 7004);
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"1131 0 0", "1134 3 0"}));
  // A buffer too long to cross arrives as a null pointer.
  EXPECT_EQ(XSHARE_READ(7, Address(in), 0, XSHARE_MAX_BLOCK_SIZE + 1), 7000);
  // Only the last of the three messages is of interest here. With a null pointer the recorder
  // counts no bytes, which is why the read returned 7 * 1000 + 0.
  EXPECT_EQ(Recorded().back(), "1137 7 null");
}

TEST_F(XshareSessionTest, TwoClientProcessesSeeEachOthersLastStatusAndValue) {
  const win::HWND recorder = StartRecorder();
  ASSERT_NE(recorder, 0) << peers_.back()->Errors();
  ASSERT_EQ(XSHARE_INIT(recorder), 101);
  // This process locks 5; the other's unanswered requests see its answer,
  // then the other locks 7, and this one's unanswered requests see that.
  EXPECT_EQ(XSHARE_LOCK(5), 5000);
  // The client's first two requests go unanswered and print what this process's LOCK(5) left, 108
  // and 5000. Its own lock of 7 then replaces the value with 7000.
  const Finished other = RunClient({TEST_CLIENT_PATH, name_, "busy", "size:1", "lock:7"});
  ASSERT_EQ(other.code, 0) << other.err;
  EXPECT_EQ(Lines(other.out), (std::vector<std::string>{"108", "5000", "7000"}));
  EXPECT_EQ(XSHARE_BUSY_CHK(), 108);
  // The status is 108 after either lock, so it is the value 7000 that proves the other process's
  // answer arrived here.
  EXPECT_EQ(XSHARE_SIZE(2), 7000);
}

TEST_F(XshareSessionTest, HuetabForwardsToAWindowRegisteredByAnotherProcess) {
  ASSERT_NE(StartRecorder(), 0) << peers_.back()->Errors();
  // This process never registered a window; the recorder did so itself at its start. One call
  // sends two messages: the last two arguments as a pair of words, then the first as a plain
  // number.
  EXPECT_EQ(D_CFUNCSETWIN(5, 6, 7), 1);
  int buffer = 0;
  EXPECT_EQ(D_CFUNCTBGET(&buffer), 1);
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"1154 40 words 6 7", "1154 41 5",
                                                  "1154 42 " + std::to_string(Address(&buffer))}))
      << "wParam 42 passes the caller's pointer on as the number it is";
  // 65535 and 32768 have the top bit of a 16-bit word set. They must arrive as they are and not as
  // negative numbers.
  const Finished other = RunClient({TEST_CLIENT_PATH, name_, "setwin:65535,32768,0"});
  ASSERT_EQ(other.code, 0) << other.err;
  EXPECT_EQ(Lines(other.out), std::vector<std::string>{"1"});
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"1154 40 words 32768 0", "1154 41 65535"}));
  // Registering 0 takes the window away. From then on both exports return 0 and the recorder,
  // which still runs, sees nothing.
  EXPECT_EQ(M_CFUNCINIT(0), 1);
  EXPECT_EQ(D_CFUNCTBGET(&buffer), 0);
  EXPECT_EQ(D_CFUNCSETWIN(5, 6, 7), 0);
  EXPECT_TRUE(Recorded().empty());
}

TEST_F(XshareSessionTest, TheServerStoresAndGivesBackAMebibyteAndItsFile) {
  const win::HWND server = StartServer();
  ASSERT_NE(server, 0) << peers_.back()->Errors();
  ASSERT_EQ(XSHARE_INIT(server), 1);
  constexpr XSHARE_LONG kSize = 1 << 20;
  std::vector<std::uint8_t> data(kSize), back(kSize, 0);
  // i * 7 alone repeats every 256 bytes, and a piece put in the wrong place could go unnoticed.
  // Adding i / 251 shifts the pattern: byte 0 is 0, while byte 256 is 1792 + 1, which is 1 in
  // eight bits.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  const auto block = static_cast<uint16_t>(XSHARE_ALLOC(0, kSize));
  ASSERT_EQ(block, 1);
  EXPECT_EQ(XSHARE_WRITE(block, Address(data.data()), 0, kSize), kSize);
  EXPECT_EQ(XSHARE_READ(block, Address(back.data()), 0, kSize), kSize);
  // Comparing inside EXPECT_TRUE keeps a failure from printing two buffers of a mebibyte; the
  // message gives just the first differing position.
  EXPECT_TRUE(back == data) << "first difference at "
                            << std::mismatch(back.begin(), back.end(), data.begin()).first - back.begin();
  EXPECT_EQ(XSHARE_SIZE(block), kSize);
  EXPECT_EQ(XSHARE_STS_CHK(), 1);
  // Only the low 8 bits are used, so 0x1AB fills the block with 0xAB. Reading the last 4 bytes
  // then shows that the fill reached the end.
  EXPECT_EQ(XSHARE_MEMSET(block, 0x1AB), 1);
  std::uint8_t tail[4] = {};
  EXPECT_EQ(XSHARE_READ(block, Address(tail), kSize - 4, 4), 4);
  EXPECT_EQ(std::vector<int>(tail, tail + 4), std::vector<int>(4, 0xAB));
  EXPECT_EQ(XSHARE_PUTFILE(block, Address("block.bin")), 1);
  const auto file = work_ / "data/kavora/xshare/block.bin";
  EXPECT_EQ(ReadText(file), std::string(kSize, '\xAB'));
  // The block is cleared first, so the 0xAB bytes read back after GETFILE can only have come from
  // the file.
  EXPECT_EQ(XSHARE_MEMSET(block, 0), 1);
  EXPECT_EQ(XSHARE_GETFILE(block, Address("block.bin")), 1);
  EXPECT_EQ(XSHARE_READ(block, Address(tail), 100, 4), 4);
  EXPECT_EQ(std::vector<int>(tail, tail + 4), std::vector<int>(4, 0xAB));
  EXPECT_EQ(XSHARE_FREE(block), 1);
  EXPECT_EQ(XSHARE_SIZE(block), 0);
  // INFO returns the status, here 1 for success, and not the number of blocks, which is the value.
  EXPECT_EQ(XSHARE_INFO(XSHARE_INFO_BLOCKS, 0), 1);
}

TEST_F(XshareSessionTest, TheServerRefusesHostileRequestsAndTouchesNothingOutside) {
  const win::HWND server = StartServer();
  ASSERT_NE(server, 0) << peers_.back()->Errors();
  ASSERT_EQ(XSHARE_INIT(server), 1);
  ASSERT_EQ(XSHARE_ALLOC(3, 16), 3);
  // A lock answered with status 1 and its token returns the token; an
  // unlock answered the same way returns its status.
  EXPECT_EQ(XSHARE_LOCK(3), 3 << 16 | 1);
  EXPECT_EQ(XSHARE_UNLOCK(3), 1);
  // The single lock is already gone, so one unlock too many fails and does not take the count
  // below zero.
  EXPECT_EQ(XSHARE_UNLOCK(3), 0);
  // The store folder is data/kavora/xshare, so this is exactly the file that "../outside.bin"
  // would reach.
  std::ofstream(work_ / "data/kavora/outside.bin") << "outside";
  std::vector<std::uint8_t> buffer(32, 0xEE);
  std::vector<std::uint8_t> huge;
  // Block 3 has 16 bytes: reading 7 at offset 10 would end at 17, and writing 17 at 0 goes one too
  // far. Some of these exports return the status and others the value, so a refusal has to set
  // both to 0.
  const std::vector<std::pair<const char*, std::function<long()>>> hostile = {
      {"free an unknown block", [] { return XSHARE_FREE(9); }},
      {"size of an unknown block", [] { return XSHARE_SIZE(9); }},
      {"a block past the size limit", [] { return XSHARE_ALLOC(0, XSHARE_MAX_BLOCK_SIZE + 1); }},
      {"a block number past the limit", [] { return XSHARE_ALLOC(XSHARE_MAX_BLOCKS + 1, 8); }},
      {"a block that exists", [] { return XSHARE_ALLOC(3, 8); }},
      {"read past the end", [&] { return XSHARE_READ(3, Address(buffer.data()), 10, 7); }},
      {"read at a negative offset", [&] { return XSHARE_READ(3, Address(buffer.data()), -4, 4); }},
      {"write past the end", [&] { return XSHARE_WRITE(3, Address(buffer.data()), 0, 17); }},
      {"write from no buffer", [] { return XSHARE_WRITE(3, 0, 0, 4); }},
      {"read into a buffer too long to cross", [&] { return XSHARE_READ(3, Address(buffer.data()), 0, -1); }},
      {"put a file that climbs out", [] { return XSHARE_PUTFILE(3, Address("../outside.bin")); }},
      {"get a file that climbs out", [] { return XSHARE_GETFILE(3, Address("../outside.bin")); }},
      {"put an absolute name", [] { return XSHARE_PUTFILE(3, Address("/tmp/x.bin")); }},
      {"put without a name", [] { return XSHARE_PUTFILE(3, 0); }},
      {"get without a name", [] { return XSHARE_GETFILE(3, 0); }},
      {"lock an unknown block", [] { return XSHARE_LOCK(9); }},
  };
  for (const auto& [what, request] : hostile) {
    SCOPED_TRACE(what);
    XSHARE_GSTS_SET(1, 1);  // a failure must not leave an old success
    EXPECT_EQ(request(), 0);
  }
  EXPECT_EQ(buffer, std::vector<std::uint8_t>(32, 0xEE));
  EXPECT_EQ(ReadText(work_ / "data/kavora/outside.bin"), "outside");
  EXPECT_FALSE(std::filesystem::exists("/tmp/x.bin"));
  // The block is still there, at its full size and with the zeros it was allocated with, so none
  // of the refused writes or loads reached it.
  EXPECT_EQ(XSHARE_READ(3, Address(buffer.data()), 0, 16), 16);
  EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + 16), std::vector<std::uint8_t>(16, 0));
}

// The server opened its folder when it started: a folder on the way
// swapped for a link afterwards leads its files nowhere else.
TEST_F(XshareSessionTest, TheServersFolderCannotBeRedirectedAfterItsStart) {
  const win::HWND server = StartServer();
  ASSERT_NE(server, 0) << peers_.back()->Errors();
  ASSERT_EQ(XSHARE_INIT(server), 1);
  ASSERT_EQ(XSHARE_ALLOC(1, 4), 1);
  ASSERT_EQ(XSHARE_MEMSET(1, 'X'), 1);
  const std::filesystem::path data = work_ / "data";
  // The victim has an xshare folder too, so the server's old path resolves to it after the swap. A
  // server that went by path would overwrite target.bin there.
  std::filesystem::create_directories(work_ / "victim/xshare");
  std::ofstream(work_ / "victim/xshare/target.bin") << "precious";
  std::filesystem::rename(data / "kavora", data / "kavora.old");
  std::filesystem::create_directory_symlink(work_ / "victim", data / "kavora");
  EXPECT_EQ(XSHARE_PUTFILE(1, Address("target.bin")), 1);
  EXPECT_EQ(ReadText(work_ / "victim/xshare/target.bin"), "precious");
  // The renamed folder is still the one the server holds open, so the new file appears under its
  // new name.
  EXPECT_EQ(ReadText(data / "kavora.old/xshare/target.bin"), "XXXX");
  EXPECT_EQ(XSHARE_GETFILE(1, Address("target.bin")), 1);
  std::uint8_t back[4] = {};
  EXPECT_EQ(XSHARE_READ(1, Address(back), 0, 4), 4);
  // The victim's file of the same name would have given "prec" here.
  EXPECT_EQ(std::string(back, back + 4), "XXXX");
}

// A peer that speaks the messages itself may attach a buffer shorter than
// the count it announced: the transfer fails and moves nothing.
TEST_F(XshareSessionTest, ATransferLongerThanItsBufferFailsAndMovesNothing) {
  const win::HWND server = StartServer();
  ASSERT_NE(server, 0) << peers_.back()->Errors();
  ASSERT_EQ(XSHARE_INIT(server), 1);
  // The messages are sent below without the exports, so nothing returns the answer; it is read
  // directly from the status and value that the session's processes share.
  const auto& answer = win::bridge::LibraryShared<xshare::SharedData>("xshare");
  struct Case {
    const char* what;
    // The three messages of a transfer have consecutive numbers, 1135 to 1137 for a read and 1138
    // to 1140 for a write, so the other two follow from the first.
    win::UINT first;  // the offset message; the count and the transfer follow
    XSHARE_LONG size;
  };
  const Case cases[] = {{"read", XSHARE_MSG_READ_OFFSET, 4096},
                        {"write", XSHARE_MSG_WRITE_OFFSET, 4096},
                        {"read of a block's whole limit", XSHARE_MSG_READ_OFFSET, XSHARE_MAX_BLOCK_SIZE - 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(XSHARE_ALLOC(1, c.size), 1);
    std::vector<std::uint8_t> pattern(static_cast<std::size_t>(c.size));
    // The bytes run from 1 to 253 and are never 0, so a block that was cleared or allocated anew
    // cannot pass for the pattern.
    for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<std::uint8_t>(i % 253 + 1);
    ASSERT_EQ(XSHARE_WRITE(1, Address(pattern.data()), 0, c.size), c.size);
    std::uint8_t one = 0xEE;
    // Both halves start at 1, so the zeros expected below must have been set by the server's
    // refusal.
    XSHARE_GSTS_SET(1, 1);
    win::SendMessage(server, c.first, 0, 0);
    win::SendMessage(server, c.first + 1, 0, c.size);
    // The count announced is the block's whole size, which the block itself would allow, but the
    // buffer has one byte. The server has to compare the count with the length that really
    // arrived.
    win::SendMessageWithBuffer(server, c.first + 2, 1, &one, 1);
    EXPECT_EQ(answer.status, 0);
    EXPECT_EQ(answer.value, 0);
    EXPECT_EQ(one, 0xEE);
    ASSERT_NE(win::FindWindow(XSHARE_SERVER_CLASS, nullptr), 0) << "the server died";
    std::vector<std::uint8_t> back(pattern.size());
    // A full read through the export shows that the block kept its contents and that the server
    // still handles a proper transfer after the refused one.
    EXPECT_EQ(XSHARE_READ(1, Address(back.data()), 0, c.size), c.size);
    EXPECT_TRUE(back == pattern) << "the block changed";
    // Block 1 has to be free again, or the next case's ALLOC of the same number would be refused.
    ASSERT_EQ(XSHARE_FREE(1), 1);
  }
}

TEST_F(XshareSessionTest, TheExampleClientRoundTripsThroughTheServer) {
  ASSERT_NE(StartServer(), 0) << peers_.back()->Errors();
  const Finished example = RunClient({EXAMPLE_PATH, "--session", name_});
  EXPECT_EQ(example.code, 0) << example.err;
  EXPECT_NE(example.out.find("text     shared through XSHARESET.EXE"), std::string::npos) << example.out;
  // This process never calls XSHARE_INIT. The request gets its answer only because the registered
  // window is shared by the whole session and outlasts the example that registered it.
  EXPECT_EQ(XSHARE_INFO(XSHARE_INFO_BLOCKS, 0), 1) << "the example's registration serves this process too";
}

TEST_F(XshareSessionTest, ASecondServerLeavesTheFirstInPlaceAndWmDestroyEndsIt) {
  const win::HWND server = StartServer();
  ASSERT_NE(server, 0) << peers_.back()->Errors();
  // The server is started without arguments and finds its session through this variable. It is
  // removed right after the start, so that nothing later in the test process depends on it.
  setenv("KAVORA_SESSION", name_.c_str(), 1);
  Process second({SERVER_PATH}, work_);
  unsetenv("KAVORA_SESSION");
  Until([&] { return second.Ended(); }, [&] { session_->PumpUntilIdle(); });
  EXPECT_EQ(second.Wait(std::chrono::milliseconds(0)).code, 0);
  // The handle is compared, not just the window's existence, so a second server that took the
  // first one's place would be noticed.
  EXPECT_EQ(win::FindWindow(XSHARE_SERVER_CLASS, nullptr), server);
  win::SendMessage(server, win::WM_DESTROY, 0, 0);
  // The process has one second to end. Its window is polled separately afterwards, because the
  // host may take note of the loss only while it pumps.
  EXPECT_TRUE(
      Until([&] { return peers_.back()->Ended(); }, [&] { session_->PumpUntilIdle(); }, std::chrono::seconds(1)));
  EXPECT_TRUE(Until([&] { return !win::IsWindow(server); }, [&] { session_->PumpUntilIdle(); }));
}

TEST_F(XshareSessionTest, TheServerEndsCleanlyWithItsSession) {
  ASSERT_NE(StartServer(), 0) << peers_.back()->Errors();
  // Destroying the host's session is what ends it for the server. There is nothing left to pump
  // after that, so a plain Wait with a time limit is enough.
  session_.reset();
  const Finished server = peers_.back()->Wait(std::chrono::seconds(5));
  EXPECT_EQ(server.code, 0) << server.err;
  // The end of the session is a normal way out for the server: exit code 0, and no message on its
  // error output.
  EXPECT_EQ(server.err, "");
}

}  // namespace
}  // namespace bridge_test
