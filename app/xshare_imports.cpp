// The editor's import of XSHARE: a table of the address of every export,
// so that the library is a load-time dependency of the program and its
// import names each export, as the shipped editor's import table does. The
// editor calls none of them and nothing reads the table; it is kept only
// for the link (a linker option such as -u cannot do this: it does not
// make a program import a symbol of a shared library).
#include "xshare/xshare.h"

namespace {

using Export = void (*)(void);

[[gnu::used]] const Export kXshareImports[] = {
    reinterpret_cast<Export>(&WEP),
    reinterpret_cast<Export>(&XSHARE_GSTS_SET),
    reinterpret_cast<Export>(&XSHARE_INIT),
    reinterpret_cast<Export>(&XSHARE_INFO),
    reinterpret_cast<Export>(&XSHARE_ALLOC),
    reinterpret_cast<Export>(&XSHARE_FREE),
    reinterpret_cast<Export>(&XSHARE_ALL_FREE),
    reinterpret_cast<Export>(&XSHARE_STS_CHK),
    reinterpret_cast<Export>(&XSHARE_BUSY_CHK),
    reinterpret_cast<Export>(&XSHARE_LOCK),
    reinterpret_cast<Export>(&XSHARE_UNLOCK),
    reinterpret_cast<Export>(&XSHARE_READ),
    reinterpret_cast<Export>(&XSHARE_WRITE),
    reinterpret_cast<Export>(&XSHARE_SIZE),
    reinterpret_cast<Export>(&XSHARE_HANDLE),
    reinterpret_cast<Export>(&XSHARE_MEMSET),
    reinterpret_cast<Export>(&XSHARE_GETFILE),
    reinterpret_cast<Export>(&XSHARE_PUTFILE),
    reinterpret_cast<Export>(&XSHARE_GET),
};

}  // namespace
