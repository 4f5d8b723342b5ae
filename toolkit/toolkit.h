#pragma once

#include "toolkit/application.h"
#include "toolkit/controls.h"
#include "toolkit/message_boxes.h"
#include "toolkit/owned_window.h"
