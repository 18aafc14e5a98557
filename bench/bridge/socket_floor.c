/* The floor of one exchange with a session: a bare Unix-socket client that
 * connects to the session's socket (its path in argv[1]), writes one
 * 16-byte request (the Hello frame: 12-byte header, the process id) and
 * reads the reply, then exits; no library beyond the C library. Timed as
 * whole processes, in turn with `kavora-send --session S command 110`
 * against the same `kavora --headless --serve --session S`, it shows what
 * a client costs beyond the exchange itself (start-up, libraries). */
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

static void PutU32(unsigned char* at, uint32_t v) {
  at[0] = (unsigned char)v;
  at[1] = (unsigned char)(v >> 8);
  at[2] = (unsigned char)(v >> 16);
  at[3] = (unsigned char)(v >> 24);
}

int main(int argc, char** argv) {
  struct sockaddr_un address;
  unsigned char request[16] = {1, 0, 0, 0}; /* type Hello, a zero word */
  unsigned char reply[64];
  ssize_t got;
  int fd;
  if (argc != 2 || strlen(argv[1]) >= sizeof address.sun_path) {
    fprintf(stderr, "usage: socket_floor SOCKET\n");
    return 2;
  }
  memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  strcpy(address.sun_path, argv[1]);
  fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0 || connect(fd, (const struct sockaddr*)&address, sizeof address) != 0) {
    perror("socket_floor: connect");
    return 1;
  }
  PutU32(request + 4, 4);                   /* payload length */
  PutU32(request + 8, 1);                   /* sequence */
  PutU32(request + 12, (uint32_t)getpid()); /* payload: the process id */
  if (write(fd, request, sizeof request) != (ssize_t)sizeof request) {
    perror("socket_floor: write");
    return 1;
  }
  got = read(fd, reply, sizeof reply);
  close(fd);
  return got >= 12 ? 0 : 1;
}
