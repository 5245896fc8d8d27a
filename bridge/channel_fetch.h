#pragma once

#include "bridge/headers.h"
#include "bridge/invoke_response.h"
#include "bridge/page_target.h"
#include "bridge/parked_messages.h"

namespace studio::bridge {

// The answer to the internal channel-fetch command: the parked message whose id the
// Shell-Channel-Id header names, taken for the document `requester` that asks for it.
InvokeResponse fetch_parked_message(ParkedMessages& parked, const Headers& headers,
                                    const PageTarget& requester);

} // namespace studio::bridge
