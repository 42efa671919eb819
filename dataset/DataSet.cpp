// The data-set framework; filled in with the table component.
