#include "host/Host.h"

#include "host/HostCallbackQueue.h"

namespace host {

void Host::reportPostStatus(const std::string& status) {
    // The listener is copied so that a host destroyed before the drain leaves nothing dangling.
    HostCallbackQueue::instance().post([listener = postStatusListener_, status] {
        if (listener) {
            listener(status);
        }
    });
}

void Host::reportSavingTrouble(const std::string& reason) {
    HostCallbackQueue::instance().post([listener = savingTroubleListener_, reason] {
        if (listener) {
            listener(reason);
        }
    });
}

} // namespace host
