#pragma once

// A disk that fills up after N bytes, for one scope: a file size limit makes every write past it fail
// with EFBIG (the signal it would raise is ignored), as a full disk would. Tests run as root, for
// whom neither permissions nor a read-only folder refuse anything.

#include <csignal>
#include <sys/resource.h>

class TLimiteTailleFichier
{
public:
    explicit TLimiteTailleFichier(rlim_t octets)
    {
        getrlimit(RLIMIT_FSIZE, &FAncienne);
        rlimit petite = FAncienne;
        petite.rlim_cur = octets;
        FAncienSignal = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &petite);
    }
    ~TLimiteTailleFichier()
    {
        setrlimit(RLIMIT_FSIZE, &FAncienne);
        std::signal(SIGXFSZ, FAncienSignal);
    }
    TLimiteTailleFichier(const TLimiteTailleFichier&) = delete;
    TLimiteTailleFichier& operator=(const TLimiteTailleFichier&) = delete;

private:
    rlimit FAncienne{};
    void (*FAncienSignal)(int) = nullptr;
};
