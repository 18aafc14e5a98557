/*
 * XSHARE: the client library of the shared-memory server XSHARESET.EXE.
 *
 * Every request export turns into one or three synchronous window messages
 * (WM_USER+101 .. WM_USER+120) to the server window registered with
 * XSHARE_INIT, and returns the status word or the 32-bit value that the
 * server deposited with XSHARE_GSTS_SET while it handled the last of them.
 * While no server window is registered every request sends nothing and
 * returns 0. The server window, the status and the value are kept once for
 * every program of the session: what one program registers or receives,
 * the next request of any other program starts from.
 *
 * A program reaches the server through the session of the editor's window
 * layer, which it must have joined (the library calls the layer's
 * SendMessage, resolved from the program, which therefore exports it).
 *
 * Argument widths: "16-bit" arguments are 16-bit integers; the "32"
 * arguments (far pointers or longs in the original) are XSHARE_LONG, as
 * wide as a pointer, so that a client can pass the address of its buffer.
 * Results stay 16 and 32 bits wide.
 *
 * The protocol of XSHARESET.EXE, a store of numbered memory blocks. Block
 * numbers are 1 .. XSHARE_MAX_BLOCKS; a block holds 1 ..
 * XSHARE_MAX_BLOCK_SIZE bytes and all blocks together at most
 * XSHARE_MAX_STORE_SIZE. Every failure answers status 0 and value 0; an
 * offset or count that does not lie wholly inside the block fails and moves
 * nothing.
 *
 *   XSHARE_INIT(w)            status 1
 *   XSHARE_ALLOC(a, b)        makes block a (0: the lowest free number) of b
 *                             bytes, zero-filled; status its number, value b;
 *                             a block a that exists fails
 *   XSHARE_GET(b)             XSHARE_ALLOC(0, b)
 *   XSHARE_FREE(a)            status 1; value the bytes freed
 *   XSHARE_ALL_FREE()         status 1; value the number of blocks freed
 *   XSHARE_SIZE(a)            value the size of block a
 *   XSHARE_LOCK(a)            counts a lock; value a non-zero token
 *   XSHARE_UNLOCK(a)          status 1 when block a was locked; value the
 *                             locks left
 *   XSHARE_WRITE(a, b, c, d)  copies d bytes from the buffer b to block a at
 *                             offset c; value d
 *   XSHARE_READ(a, b, c, d)   copies d bytes of block a from offset c into
 *                             the buffer b; value d
 *   XSHARE_MEMSET(a, byte)    fills block a with the low 8 bits of byte;
 *                             value the size
 *   XSHARE_PUTFILE(a, b)      stores block a as the file named by the
 *                             string b in the server's folder; value the size
 *   XSHARE_GETFILE(a, b)      block a takes the contents (and the size) of
 *                             that file; value the size
 *   XSHARE_INFO(a, b)         status 1, value fact a of the store:
 *                             XSHARE_INFO_BLOCKS .. XSHARE_INFO_STORE_LIMIT
 *   XSHARE_STS_CHK()          status 1; value the number of blocks
 *   XSHARE_BUSY_CHK()         status 1; value the number of locked blocks
 *   XSHARE_HANDLE(a)          status a while block a exists; value its size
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
