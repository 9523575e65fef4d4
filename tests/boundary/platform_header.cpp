// Built with the platform library's include path only: a platform header is found.
#include "platform/data/Dataset.h"
