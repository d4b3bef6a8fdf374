#pragma once

// Where a net image comes from; decides its folder on the network and its file extension.
enum class PicSourceType { Default = 0, Story_Net = 1, Story_Cover = 2, OtherFiles = 3 };
