// The table component.
