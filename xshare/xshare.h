/*
 * XSHARE: the client library of the shared-memory server XSHARESET.EXE.
 *
 * Every request export turns into one or three synchronous window messages
 * (WM_USER+101 .. WM_USER+120) to the server window registered with
 * XSHARE_INIT. While it handles the last of them the server deposits a
 * status word and a 32-bit value with XSHARE_GSTS_SET; the export then
 * returns one of the two: the value for XSHARE_LOCK, XSHARE_SIZE,
 * XSHARE_READ and XSHARE_WRITE, the status word for every other export.
 * No export returns the other one, and none reads it later without a new
 * request of its own. While no server window is registered every request
 * sends nothing and returns 0. The server window, the status and the value
 * are kept once for every program of the session (a shared object of the
 * session): what one program registers, every other program's next
 * request uses, and it need not call XSHARE_INIT itself.
 *
 * A program reaches the server through the session library: the session
 * KAVORA_SESSION names is joined at the first request (or the one the
 * program joined with kavora_session_join, <kavora/session.h>). In a
 * program in no session every request returns 0, and nothing is printed.
 *
 * The route of one request, XSHARE_ALLOC(0, 4096) here:
 *
 *   client            session (the editor)        XSHARESET.EXE
 *   XSHARE_ALLOC
 *    | server window <- shared object "xshare"
 *    | message 1127 (0, 4096) --> the server's window --> its procedure:
 *    |                            (a peer's window,       makes block 3,
 *    |                            forwarded)              XSHARE_GSTS_SET(3, 4096)
 *    |                                                     -> shared object "xshare"
 *    | <------------------------- reply <--------------- returns
 *    | status <- shared object "xshare"
 *   returns 3
 *
 * Argument widths: "16-bit" arguments are 16-bit integers; the "32"
 * arguments (far pointers or longs in the original) are XSHARE_LONG, as
 * wide as a pointer, so that a client can pass the address of its buffer.
 * Results stay 16 and 32 bits wide.
 *
 * The protocol of XSHARESET.EXE, a store of numbered memory blocks. Block
 * numbers are 1 .. XSHARE_MAX_BLOCKS; a block holds 1 ..
 * XSHARE_MAX_BLOCK_SIZE bytes and all blocks together at most
 * XSHARE_MAX_STORE_SIZE. An offset or count that does not lie wholly
 * inside the block fails and moves nothing. What each export returns (0
 * on every failure):
 *
 *   XSHARE_INIT(w)            1
 *   XSHARE_ALLOC(a, b)        the number of the new block a (0: the lowest
 *                             free number) of b bytes, zero-filled; 0 when
 *                             block a exists
 *   XSHARE_GET(b)             as XSHARE_ALLOC(0, b)
 *   XSHARE_FREE(a)            1
 *   XSHARE_ALL_FREE()         1
 *   XSHARE_SIZE(a)            the size of block a
 *   XSHARE_LOCK(a)            a non-zero token; the lock is counted
 *   XSHARE_UNLOCK(a)          1 when block a was locked
 *   XSHARE_WRITE(a, b, c, d)  d: the bytes copied from the buffer b into
 *                             block a at offset c
 *   XSHARE_READ(a, b, c, d)   d: the bytes of block a from offset c copied
 *                             into the buffer b
 *   XSHARE_MEMSET(a, byte)    1: block a filled with the low 8 bits of byte
 *   XSHARE_PUTFILE(a, b)      1: block a stored as the file named by the
 *                             string b in the server's folder
 *   XSHARE_GETFILE(a, b)      1: block a took the contents (and the size)
 *                             of that file
 *   XSHARE_INFO(a, b)         1 when a is a fact of the store
 *                             (XSHARE_INFO_BLOCKS .. XSHARE_INFO_STORE_LIMIT)
 *   XSHARE_STS_CHK()          1
 *   XSHARE_BUSY_CHK()         1
 *   XSHARE_HANDLE(a)          a while block a exists
 *
 * The server also deposits a value for the status exports (the bytes a
 * free released, the blocks in use for XSHARE_STS_CHK, the locked blocks
 * for XSHARE_BUSY_CHK, the fact asked for by XSHARE_INFO, a block's size
 * for XSHARE_ALLOC, XSHARE_MEMSET, XSHARE_PUTFILE, XSHARE_GETFILE and
 * XSHARE_HANDLE, the locks left for XSHARE_UNLOCK), but no export hands it
 * to the client: the number of blocks and their sizes are known only by
 * asking XSHARE_SIZE of each block.
 *
 * A file name is one name without a folder: no '/', not starting with '.';
 * the server's folder is $XDG_DATA_HOME/kavora/xshare (by default
 * ~/.local/share/kavora/xshare). The bytes of XSHARE_READ and XSHARE_WRITE,
 * and the file name, travel with the messages when the server runs in
 * another process; a buffer longer than 16 MiB cannot, and fails. The
 * server moves bytes only within the buffer that crossed with the transfer:
 * a transfer whose count is longer fails.
 *
 * Programs take turns: the status and value are shared, and a read or a
 * write is three messages, so two programs whose requests run at the same
 * moment may see each other's answers or offsets.
 */
#ifndef XSHARE_H
#define XSHARE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define XSHARE_API __attribute__((visibility("default")))
#else
#define XSHARE_API
#endif

/* A "32" argument: a number or the address of a buffer or string. */
typedef intptr_t XSHARE_LONG;

/* The server's window class and program name. */
#define XSHARE_SERVER_CLASS "XShareClass"
#define XSHARE_SERVER_PROGRAM "XSHARESET.EXE"

/* The request messages (WM_USER = 0x0400). */
#define XSHARE_MSG_INIT 1125
#define XSHARE_MSG_INFO 1126
#define XSHARE_MSG_ALLOC 1127
#define XSHARE_MSG_FREE 1128
#define XSHARE_MSG_ALL_FREE 1129
#define XSHARE_MSG_STS_CHK 1130
#define XSHARE_MSG_BUSY_CHK 1131
#define XSHARE_MSG_LOCK 1132
#define XSHARE_MSG_UNLOCK 1133
#define XSHARE_MSG_SIZE 1134
#define XSHARE_MSG_READ_OFFSET 1135
#define XSHARE_MSG_READ_COUNT 1136
#define XSHARE_MSG_READ 1137
#define XSHARE_MSG_WRITE_OFFSET 1138
#define XSHARE_MSG_WRITE_COUNT 1139
#define XSHARE_MSG_WRITE 1140
#define XSHARE_MSG_HANDLE 1141
#define XSHARE_MSG_MEMSET 1142
#define XSHARE_MSG_GETFILE 1143
#define XSHARE_MSG_PUTFILE 1144

/* The limits of XSHARESET.EXE. */
#define XSHARE_MAX_BLOCKS 64
#define XSHARE_MAX_BLOCK_SIZE (16L * 1024 * 1024)
#define XSHARE_MAX_STORE_SIZE (64L * 1024 * 1024)

/* The facts of XSHARE_INFO. */
#define XSHARE_INFO_BLOCKS 0      /* blocks in use */
#define XSHARE_INFO_BYTES 1       /* bytes in use */
#define XSHARE_INFO_BLOCK_LIMIT 2 /* XSHARE_MAX_BLOCKS */
#define XSHARE_INFO_SIZE_LIMIT 3  /* XSHARE_MAX_BLOCK_SIZE */
#define XSHARE_INFO_STORE_LIMIT 4 /* XSHARE_MAX_STORE_SIZE */

/* Library exit: 1. */
XSHARE_API int16_t WEP(int16_t exitCode);
/* Called by the server while it handles a request: keeps status and the
 * low 32 bits of value for the client; 1. */
XSHARE_API int16_t XSHARE_GSTS_SET(int16_t status, XSHARE_LONG value);
/* Registers the server window (0 disconnects); status, 0 for window 0. */
XSHARE_API int16_t XSHARE_INIT(uint16_t serverWindow);

XSHARE_API int16_t XSHARE_INFO(uint16_t a, XSHARE_LONG b);
XSHARE_API int16_t XSHARE_ALLOC(uint16_t a, XSHARE_LONG b);
XSHARE_API int16_t XSHARE_FREE(uint16_t a);
XSHARE_API int16_t XSHARE_ALL_FREE(void);
XSHARE_API int16_t XSHARE_STS_CHK(void);
XSHARE_API int16_t XSHARE_BUSY_CHK(void);
XSHARE_API int32_t XSHARE_LOCK(uint16_t a);
XSHARE_API int16_t XSHARE_UNLOCK(uint16_t a);
XSHARE_API int32_t XSHARE_READ(uint16_t a, XSHARE_LONG b, XSHARE_LONG c, XSHARE_LONG d);
XSHARE_API int32_t XSHARE_WRITE(uint16_t a, XSHARE_LONG b, XSHARE_LONG c, XSHARE_LONG d);
XSHARE_API int32_t XSHARE_SIZE(uint16_t a);
XSHARE_API int16_t XSHARE_HANDLE(uint16_t a);
XSHARE_API int16_t XSHARE_MEMSET(uint16_t a, uint16_t byte);
XSHARE_API int16_t XSHARE_GETFILE(uint16_t a, XSHARE_LONG b);
XSHARE_API int16_t XSHARE_PUTFILE(uint16_t a, XSHARE_LONG b);
XSHARE_API int16_t XSHARE_GET(XSHARE_LONG b);

#ifdef __cplusplus
}
#endif

#endif /* XSHARE_H */
