/*
 * Fills three compiled-in identity fields and leaves schema reference and executable name unset.
 */
#include "context/identity.h"

namespace studio::context {

Identity make_identity() {
    Identity identity;
    identity.product_name = "tolvenique-studio";
    identity.version = "1.0.3";
    identity.identifier = "com.tolvenique.studio";
    return identity;
}

} // namespace studio::context
