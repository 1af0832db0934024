// The game library is assembled from the game folders; this keeps it valid while it is empty.
