// The plot component comes with its own work.
