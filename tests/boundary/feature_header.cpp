// Built with the platform library's include path only: a feature header is not
// found, so platform/ cannot reach up to the features.
#include "platform/data/Dataset.h"
#include "app/uDM.h"
