#include "frame/AppContext.h"
