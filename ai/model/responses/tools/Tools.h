#pragma once

#include "ai/model/responses/tools/BasicTools.h"
#include "ai/model/responses/tools/CodeInterpreter.h"
#include "ai/model/responses/tools/FileSearch.h"
#include "ai/model/responses/tools/ImageGeneration.h"
#include "ai/model/responses/tools/MCP.h"
#include "ai/model/responses/tools/WebSearch.h"
#include "ai/model/responses/tools/shell/FunctionShell.h"
