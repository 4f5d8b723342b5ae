#pragma once

#include "toolkit/application.h"
#include "toolkit/clipboard.h"
#include "toolkit/controls.h"
#include "toolkit/message_boxes.h"
#include "toolkit/owned_window.h"
#include "toolkit/save_file.h"
#include "toolkit/zoom.h"
