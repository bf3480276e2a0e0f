#include "platform/nav/nav_types.h"

namespace Platform {

const char* ToString(NavMeshPathStatus status) {
    switch (status) {
        case NavMeshPathStatus::PathComplete:
            return "PathComplete";
        case NavMeshPathStatus::PathPartial:
            return "PathPartial";
        case NavMeshPathStatus::PathInvalid:
            return "PathInvalid";
    }
    return "Unknown";
}

}  // namespace Platform
