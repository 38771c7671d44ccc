#include "host/session/releases.h"

namespace dravix::host::session {

namespace {
using automation::Guid;
constexpr HostRelease kReleases[] = {
    {16, 2004, 24, Guid::from("{1365A45F-0C8F-4806-A26A-6B22AD37EC66}")},
    {17, 2007, 36, Guid::from("{28B7AA99-C0F9-4C47-995E-8A8D729603A1}")},
    {18, 2011, 48, Guid::from("{6D7AE628-FF41-4CD3-91DD-34825BB1A251}")},
    {19, 2013, 60, Guid::from("{BD0DEB94-63DB-4392-9420-6EEE05094B1F}")},
};
}  // namespace

std::span<const HostRelease> hostReleases() noexcept { return kReleases; }

const HostRelease* findRelease(int release) noexcept {
    for (const auto& r : kReleases)
        if (r.release == release) return &r;
    return nullptr;
}

}  // namespace dravix::host::session
